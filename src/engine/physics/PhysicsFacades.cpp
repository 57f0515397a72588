// The static facades over the physics of the live runtime.
#include "engine/physics/Physics.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/PhysicsWorld2D.h"
#include "engine/physics/PhysicsWorld3D.h"

namespace engine {

namespace Physics2D {
Vector2 gravity() {
  return PhysicsWorld2D::Current().gravity();
}
void SetGravity(Vector2 g) {
  PhysicsWorld2D::Current().SetGravity(g);
}
}  // namespace Physics2D

namespace Physics {
Vector3 gravity() {
  return PhysicsWorld3D::Current().gravity();
}
void SetGravity(Vector3 g) {
  PhysicsWorld3D::Current().SetGravity(g);
}
}  // namespace Physics

}  // namespace engine
