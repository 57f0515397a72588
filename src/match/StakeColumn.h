#pragma once
// Which of the hub's counters a game books at a stake. The hub declares its dunk, stack and tower
// counters in orders of their own; this table is the one place that maps a stake to them.

#include <cstdint>
#include <optional>

namespace hub {
class Mainish;
}

namespace match {

/// The played, won and lost counters of one stake group, as fields of the hub.
struct CounterTriple {
  int32_t hub::Mainish::*played;
  int32_t hub::Mainish::*won;
  int32_t hub::Mainish::*lost;
};

class StakeColumn {
 public:
  /// The three games whose counters are kept per stake.
  enum class Game { Dunk, Stack, Tower };

  /// The counters of a game at a stake of the ladder (10, 20, 50, 100, 200, 500); none for any
  /// other stake.
  static std::optional<CounterTriple> AtStake(Game game, int32_t stake);
  /// The counters of a game's "00" group: one-diamond (and free) games.
  static CounterTriple OneDiamond(Game game);
};

}  // namespace match
