#pragma once
// Which of the hub's counters a game books at a stake, as the hub's stake table says.

#include <cstdint>
#include <optional>

#include "hub/StakeTable.h"

namespace match {

using hub::CounterTriple;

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
