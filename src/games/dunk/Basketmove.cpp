/*
 * Fixes the swing's speed and centre once at start-up; from the constructor's 1.2, both flags
 * together give 3.4.
 */
#include "games/dunk/Basketmove.h"

#include "match/DunkMatch.h"

namespace dunk {

void Basketmove::Start() {
  speed += 0.4f;
  startPosition = transform().position().x;
  if (dunkManager && dunkManager->hardsit) speed += 0.8f;
  if (dunkManager && dunkManager->veteran) speed += 1.0f;
}

}  // namespace dunk
