#pragma once
// What the tower's and the stack's difficulty is tuned from: the stake, the player's net result
// from games, the Gamesit warning level and the account marker. A ticketed match takes them from
// the flags the server drew for it; a game played without a ticket takes them from the hub.

#include <cstdint>
#include <optional>

namespace hub {
class Mainish;
}

namespace match {

struct TuningInputs {
  std::int32_t stake = 0;
  std::int32_t having = 0;    // net gold from games
  std::int32_t warcheck = 0;  // the Gamesit row's warning level
  std::int32_t marker = 0;    // the account marker kept in ingametotalDget
  std::int32_t prize = 0;
};

/// The current match's inputs, else the hub's, else none. A match's flags stand for the levels
/// they were drawn from: veteran plays as warning level 300, hardsit as 200, neither as 100, at a
/// net result in the middle band (1 to 199) and without a marker.
std::optional<TuningInputs> CurrentTuning();

/// Whether the game starting now is a one-diamond game: the current match's mode, else the hub's
/// flag for that game (for instance &Mainish::TowerDgame), else false.
bool DiamondGame(bool hub::Mainish::*hubFlag);

}  // namespace match
