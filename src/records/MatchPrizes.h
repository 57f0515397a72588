#pragma once
// What a match costs and pays, as the server books it and the hub shows it: the stake ladder with
// each stake's prize, the gold a one-diamond win pays, and the king dunk's price and prize.

#include <array>
#include <cstdint>

namespace records {

struct StakePrize {
  int32_t stake;
  int32_t prize;
};

/// The stake ladder, lowest first, with the gold a win at each stake pays.
inline constexpr std::array<StakePrize, 6> kStakePrizes = {{
    {10, 17},
    {20, 36},
    {50, 90},
    {100, 190},
    {200, 400},
    {500, 1000},
}};

/// The gold a one-diamond win pays (the two plain dunk managers pay kPlainDiamondPrize).
inline constexpr int32_t kDiamondPrize = 7;
inline constexpr int32_t kPlainDiamondPrize = 3;
/// The king dunk: paid with kKingPrice gold (or opened by advertisements), pays kKingPrize.
inline constexpr int32_t kKingPrice = 2;
inline constexpr int32_t kKingPrize = 1000;

/// The prize of a stake of the ladder; 0 for any other stake.
constexpr int32_t PrizeForStake(int32_t stake) {
  for (const StakePrize& s : kStakePrizes)
    if (s.stake == stake) return s.prize;
  return 0;
}

}  // namespace records
