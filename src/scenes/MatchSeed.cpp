/*
 * Draws a new non-negative seed on each call and stores none.
 */
#include "scenes/MatchSeed.h"

#include <limits>

#include "engine/Random.h"

namespace scenes {

std::uint64_t MatchSeed() {
  return static_cast<std::uint64_t>(engine::Random::Range(0, std::numeric_limits<int>::max()));
}

}  // namespace scenes
