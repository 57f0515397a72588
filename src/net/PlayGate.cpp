/*
 * Both checks let a current match run on regardless; otherwise they read the overlay singleton,
 * and a missing overlay counts as showing nothing.
 */
#include "net/PlayGate.h"

#include "engine/GameObject.h"
#include "net/CanvasMessageManager.h"
#include "net/GuardedOperation.h"
#include "replay/CurrentMatch.h"

namespace net {

bool BusyHoldsPlay(bool guardedToo) {
  if (replay::CurrentMatch()) return false;
  const CanvasMessageManager* overlay = CanvasMessageManager::Instance;
  // With guardedToo, a pending operation alone holds play, even when no message is showing.
  return (overlay && overlay->messageShowing()) || (guardedToo && GuardedPending());
}

bool NetOutHoldsPlay() {
  if (replay::CurrentMatch()) return false;
  const CanvasMessageManager* overlay = CanvasMessageManager::Instance;
  return overlay && overlay->netout && overlay->netout->activeInHierarchy();
}

}  // namespace net
