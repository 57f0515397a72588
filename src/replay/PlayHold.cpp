/*
 * Asks the registered callbacks, held in one process-wide object, whether play must wait; a
 * current match answers no before they are consulted.
 */
#include "replay/PlayHold.h"

#include <utility>

#include "replay/CurrentMatch.h"

namespace replay {
namespace {

PlayHolds& Holds() {
  static PlayHolds holds;
  return holds;
}

}  // namespace

void SetPlayHolds(PlayHolds holds) {
  Holds() = std::move(holds);
}

bool BusyHoldsPlay(bool guardedToo) {
  if (CurrentMatch()) return false;
  // Calling an empty std::function would throw, so it is tested first.
  return Holds().busy && Holds().busy(guardedToo);
}

bool NetOutHoldsPlay() {
  if (CurrentMatch()) return false;
  return Holds().netOut && Holds().netOut();
}

}  // namespace replay
