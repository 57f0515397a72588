#pragma once
// The slide-speed tuning of the paid stack scene: per stake and the player's net result from
// games, then the server's difficulty level, or fixed values for marked accounts.

#include <cstdint>

namespace stack {

class GameplayController;

/// Tunes the controller's speed values for a stake, `having` (net gold from games), `warcheck`
/// and the account marker; every result keeps the step and reset scores at 1 or more.
void TuneStackSpeed(GameplayController& g, int32_t stake, int32_t having, int32_t warcheck,
                    int32_t marker);

}  // namespace stack
