#include "games/stack/Stackgameover.h"

#include "games/stack/Freestackmanager.h"
#include "match/Stackmanager.h"

namespace stack {

void Stackgameover::OnEnable() {
  if (stackmanager) stackmanager->GameOver();
}

void StackGover::OnEnable() {
  if (stackmanager) stackmanager->GameOver();
}

}  // namespace stack
