#include "scenes/MatchSeed.h"

#include <limits>

#include "engine/Random.h"
#include "replay/CurrentMatch.h"

namespace scenes {

std::uint64_t MatchSeed() {
  if (const replay::Match* match = replay::CurrentMatch()) return match->setup().seed;
  return static_cast<std::uint64_t>(engine::Random::Range(0, std::numeric_limits<int>::max()));
}

}  // namespace scenes
