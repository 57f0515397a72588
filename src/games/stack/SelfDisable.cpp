/*
 * Restarts its timers whenever the pooled object is activated, so one object can serve many cuts.
 */
#include "games/stack/SelfDisable.h"

#include "engine/GameObject.h"
#include "engine/physics/Rigidbody.h"

namespace stack {

void SelfDisable::SetKinematic(bool on) {
  if (auto* body = GetComponent<engine::Rigidbody>()) body->SetIsKinematic(on);
}

void SelfDisable::OnEnable() {
  if (!onlyDisable) {
    SetKinematic(false);
    Invoke([this] { SetKinematic(true); }, static_cast<float>(makeKinematicTime));
  }
  Invoke([this] { gameObject()->SetActive(false); }, static_cast<float>(disableTime));
}

void SelfDisable::OnDisable() {
  // Otherwise a timer left from the previous use could hide the object early after the pool hands
  // it out again.
  CancelInvoke();
  if (!onlyDisable) SetKinematic(true);
}

}  // namespace stack
