/*
 * Drives a list of bodies through the fixed step, each integrated on its own with the shared
 * gravity. The constructor registers the world with the live runtime and the destructor takes it
 * off again.
 */
#include "engine/physics/PhysicsWorld3D.h"

#include <algorithm>

#include "engine/physics/PhysicsChecks.h"
#include "engine/physics/Rigidbody.h"

namespace engine {

PhysicsWorld3D::PhysicsWorld3D() {
  Runtime::Current()->AddFixedStepSystem(this);
}

PhysicsWorld3D::~PhysicsWorld3D() {
  if (Runtime* rt = Runtime::Current()) rt->RemoveFixedStepSystem(this);
}

PhysicsWorld3D& PhysicsWorld3D::Current() {
  return Runtime::Current()->Service<PhysicsWorld3D>();
}

void PhysicsWorld3D::SetGravity(Vector3 g) {
  if (!physics_checks::Finite({g.x, g.y, g.z})) {
    physics_checks::LogRefused("Physics", "gravity");
    return;
  }
  gravity_ = g;
}

void PhysicsWorld3D::Simulate(float dt) {
  // Add and Remove change bodies_, so neither may run from inside this loop.
  for (Rigidbody* b : bodies_) b->Integrate(dt, gravity_);
}

void PhysicsWorld3D::Add(Rigidbody* body) {
  // A body listed twice would be integrated twice per step, so a repeated Add does nothing.
  if (std::find(bodies_.begin(), bodies_.end(), body) == bodies_.end()) bodies_.push_back(body);
}

void PhysicsWorld3D::Remove(Rigidbody* body) {
  std::erase(bodies_, body);
}

}  // namespace engine
