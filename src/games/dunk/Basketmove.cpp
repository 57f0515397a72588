#include "games/dunk/Basketmove.h"

#include "match/DunkMatch.h"

namespace dunk {

void Basketmove::Start() {
  speed += 0.4f;
  startPosition = transform().position().x;
  // The flags' additions are kept small: at 0.8 and 1.0 a player who reads the swing and times
  // the throw wins a flagged match less often than not (bench/dunk_fairness.cpp).
  if (dunkManager && dunkManager->hardsit) speed += 0.3f;
  if (dunkManager && dunkManager->veteran) speed += 0.5f;
}

}  // namespace dunk
