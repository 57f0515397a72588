#pragma once
// Whether something outside a game holds its play this frame: the app's network overlay, which
// registers its holds here (games never reach up to it). A ticketed match (one with a current
// replay::Match) is never held: what it does is a function of its log alone, and its ticket was
// answered before it began. A game played without a ticket waits as it always has. Without
// registered holds (the server's verifier, a bare test) nothing holds play.

#include <functional>

namespace replay {

/// What the overlay answers: its busy message shows (with guardedToo, or a guarded operation is
/// still unanswered); its panel of a lost connection shows.
struct PlayHolds {
  std::function<bool(bool guardedToo)> busy;
  std::function<bool()> netOut;
};

/// Registers the holds that play asks from now on (replacing any registered before).
void SetPlayHolds(PlayHolds holds);
/// The busy message shows (and, with guardedToo, a guarded operation is still unanswered).
bool BusyHoldsPlay(bool guardedToo = false);
/// The panel of a lost connection shows.
bool NetOutHoldsPlay();

}  // namespace replay
