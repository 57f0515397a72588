#pragma once
// The most gold that one booking of the app adds to a balance. The server refuses a Player write
// that raises the gold by more than one write of an honest app can carry (a game result and a
// spin prize, plus the packs of orders the player has claimed); the app's own tables are checked
// against these at compile time.

#include <cstdint>

namespace records {

/// The largest prize of a game: the 500-gold stake's prize and the king-dunk prize.
inline constexpr int32_t kLargestGamePrize = 1000;
/// The largest gold prize of the daily spin.
inline constexpr int32_t kLargestSpinGold = 5;
/// The most gold one Player write may add without a claimed order: a game result can wait
/// offline beside a spin prize, but no second game starts before the first one's booking.
inline constexpr int32_t kLargestUnclaimedGoldRise = kLargestGamePrize + kLargestSpinGold;

}  // namespace records
