#pragma once
// The stack scenes: "Stack" (staked and one-diamond, with the stack match manager) and the free
// practice scene "FreeStack". Each has the tower's bottom slab, the pooled slabs, cut pieces and
// effects, the orthographic camera looking down on the tower at an angle, the background
// gradient, the colour, sound and score keepers, and the kit's screens (home, HUD, game over,
// skin shop with its cost pop-up, countdown, help). The overlay canvas is added by the app's
// scene registration, as for every scene.

#include <cstdint>

namespace stack {
class GameplayController;
}

namespace scenes {

enum class StackSceneKind { Stack, FreeStack };

/// The score that wins each scene: 25 slabs (12 or 13 along each axis) is won by a player whose
/// taps stay within about 15 ms of the centred moment and lost by one who is 80 ms off at
/// times (bench/stack_win_rate.cpp).
inline constexpr int32_t kStackWinscore = 25;
inline constexpr int32_t kFreeStackWinscore = 25;

/// Gives the slabs of a staked match the entries drawn from `seed`: either end of the run, and a
/// run-in up to a quarter longer. The staked scene does this with its match's seed.
void VarySlabEntries(stack::GameplayController& controller, std::uint64_t seed);

/// Builds one stack scene into the scene being loaded.
void BuildStackScene(StackSceneKind kind);

}  // namespace scenes
