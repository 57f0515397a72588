#pragma once
// The one seedable random source of an app run.

#include <cstdint>

namespace engine::Random {
/// Restarts the sequence; the same seed gives the same draws.
void InitState(std::uint32_t seed);
/// An integer in [minInclusive, maxExclusive); minInclusive when the range is empty.
int Range(int minInclusive, int maxExclusive);
/// A float in [minInclusive, maxInclusive].
float Range(float minInclusive, float maxInclusive);
/// A float in [0, 1].
float value();
}  // namespace engine::Random
