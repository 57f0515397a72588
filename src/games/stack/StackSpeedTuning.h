#pragma once
// The slide-speed tuning of the paid stack scene: per stake and the player's net result from
// games, then the server's difficulty level, or fixed values for marked accounts.

#include <cstdint>

namespace stack {

class GameplayController;

/// The fastest start, the highest cap, the largest step and the fewest points between steps any
/// tuning gives: past them a player who watches the slab and taps within about 20 ms loses more
/// matches than they win (bench/stack_win_rate.cpp), so the table's stricter cells stop here.
inline constexpr float kFastestStart = 10;
inline constexpr float kFastestCap = 40;
inline constexpr float kLargestStep = 0.4f;
inline constexpr int32_t kFewestPointsPerStep = 3;

/// Tunes the controller's speed values for a stake, `having` (net gold from games), `warcheck`
/// and the account marker, within the limits above; every result keeps the step and reset
/// scores at 1 or more.
void TuneStackSpeed(GameplayController& g, int32_t stake, int32_t having, int32_t warcheck,
                    int32_t marker);

}  // namespace stack
