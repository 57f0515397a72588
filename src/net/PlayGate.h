#pragma once
// Whether the network overlay holds a game's play this frame. A ticketed match (one with a
// current replay::Match) is never held: what it does is a function of its log alone, and its
// ticket was answered before it began. A game played without a ticket waits as it always has.

namespace net {

/// The busy message shows (and, with guardedToo, a guarded operation is still unanswered).
bool BusyHoldsPlay(bool guardedToo = false);
/// The panel of a lost connection shows.
bool NetOutHoldsPlay();

}  // namespace net
