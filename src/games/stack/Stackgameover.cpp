/*
 * Passes each enabling on to gameOver; an unset callback is skipped, since calling an empty
 * std::function throws.
 */
#include "games/stack/Stackgameover.h"

namespace stack {

void Stackgameover::OnEnable() {
  if (gameOver) gameOver();
}

}  // namespace stack
