/*
 * Freezes only this object's own body; a null or differently tagged contact is ignored.
 */
#include "games/tower/BBlockScript.h"

#include "engine/physics/Rigidbody.h"

namespace tower {

void BBlockScript::OnCollisionEnter(engine::GameObject* other) {
  if (!other || !other->CompareTag("Block")) return;
  if (auto* body = GetComponent<engine::Rigidbody>()) body->SetIsKinematic(true);
}

}  // namespace tower
