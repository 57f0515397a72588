/*
 * Makes an entering cube's 3D body kinematic, so gravity and collisions no longer move it; a cube
 * without a body is left alone.
 */
#include "games/tower/Tower.h"

#include "engine/physics/Rigidbody.h"

namespace tower {

void Tower::OnTriggerEnter(engine::GameObject* other) {
  if (!other || !other->CompareTag("Cube")) return;
  if (auto* body = other->GetComponent<engine::Rigidbody>()) body->SetIsKinematic(true);
}

}  // namespace tower
