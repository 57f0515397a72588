/*
 * Eases the object's height toward a moving goal above the current block.
 */
#include "games/tower/BlockMovement.h"

#include "engine/Time.h"
#include "games/tower/Winmanager.h"

namespace tower {

void BlockMovement::Update() {
  if (!winmanager || !winmanager->currentBlock) return;
  engine::Vector3 at = transform().position();
  // With lerpSpeed 5 and a 0.02 s frame k is 0.1, so a gap of 10 shrinks to 9; the clamp prevents
  // overshoot on long frames.
  float k = engine::Mathf::Clamp(engine::Time::deltaTime() * lerpSpeed, 0, 1);
  at.y += (winmanager->currentBlock->transform().position().y + distanceY - at.y) * k;
  transform().SetPosition(at);
}

}  // namespace tower
