#pragma once
// The seed of the match whose scene is being built. The staked tower and stack scenes draw
// their per-match variation (the crane's start and pace, the slabs' entries) from it through
// replay::MatchRandom, so that the same seed deals the same match and a different one a
// different match.

#include <cstdint>

namespace scenes {

/// The current match's seed (its ticket's); outside a match (a scene built on its own), one draw
/// of the run's random source.
std::uint64_t MatchSeed();

}  // namespace scenes
