/*
 * Holds the settings of a 3D body and registers it with the 3D world while enabled; the setters
 * change only fields, which the next step reads.
 */
#include "engine/physics/Rigidbody.h"

#include "engine/physics/PhysicsChecks.h"
#include "engine/physics/PhysicsWorld3D.h"

namespace engine {

namespace {

// True when v is finite; otherwise logs that `what` was refused.
bool Accept(const Rigidbody& rb, Vector3 v, const char* what) {
  if (physics_checks::Finite({v.x, v.y, v.z})) return true;
  physics_checks::LogRefused("Rigidbody on '" + rb.gameObject()->name + "'", what);
  return false;
}

}  // namespace

void Rigidbody::SetIsKinematic(bool on) {
  // The world compares this with the kind it last applied and re-adds the body when they differ.
  isKinematic_ = on;
  if (on) velocity_ = angularVelocity_ = {};
}

void Rigidbody::SetVelocity(Vector3 v) {
  if (Accept(*this, v, "velocity")) velocity_ = v;
}

void Rigidbody::SetAngularVelocity(Vector3 w) {
  if (Accept(*this, w, "angular velocity")) angularVelocity_ = w;
}

void Rigidbody::OnEnable() {
  PhysicsWorld3D::Current().Add(this);
}
// A BoxCollider still registered for the object carries on as a fixed box.
void Rigidbody::OnDisable() {
  PhysicsWorld3D::Current().Remove(this);
}

}  // namespace engine
