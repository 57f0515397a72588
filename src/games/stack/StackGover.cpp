/*
 * Turns the screen's activation into a loss, if stackmanager is set.
 */
#include "games/stack/StackGover.h"

#include "games/stack/Freestackmanager.h"

namespace stack {

void StackGover::OnEnable() {
  if (stackmanager) stackmanager->GameOver();
}

}  // namespace stack
