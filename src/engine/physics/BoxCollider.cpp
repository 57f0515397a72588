/*
 * Enters the box in the current 3D physics world while enabled, and removes it when disabled.
 */
#include "engine/physics/BoxCollider.h"

#include "engine/physics/PhysicsWorld3D.h"

namespace engine {

void BoxCollider::OnEnable() {
  PhysicsWorld3D::Current().Add(this);
}

void BoxCollider::OnDisable() {
  PhysicsWorld3D::Current().Remove(this);
}

}  // namespace engine
