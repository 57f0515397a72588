/*
 * Passes the enabling of this component on to its match manager, and does nothing when none is
 * set.
 */
#include "games/stack/Stackgameover.h"

#include "match/Stackmanager.h"

namespace stack {

void Stackgameover::OnEnable() {
  if (stackmanager) stackmanager->GameOver();
}

}  // namespace stack
