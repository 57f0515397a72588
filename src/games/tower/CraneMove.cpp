/*
 * Eases the crane's height toward the followed cube and pins its depth to 0.
 */
#include "games/tower/CraneMove.h"

#include "engine/GameObject.h"
#include "engine/Time.h"

namespace tower {

void CraneMove::Update() {
  if (!currentBlock) return;
  engine::Vector3 at = transform().position();
  // With lerpSpeed 1.5 and a 0.02 s frame k is 0.03.
  float k = engine::Mathf::Clamp(engine::Time::deltaTime() * lerpSpeed, 0, 1);
  float y = at.y + (currentBlock->transform().position().y + distanceY - at.y) * k;
  transform().SetPosition({at.x, y, 0});
}

}  // namespace tower
