#pragma once
// The seed of the match whose scene is being built. The staked tower and stack scenes draw
// their per-match variation (the crane's start and pace, the slabs' entries) from it through
// replay::MatchRandom, so that the same seed deals the same match and a different one a
// different match.

#include <cstdint>

namespace scenes {

/// The current match's seed. Until a match's setup comes with its ticket, one draw of the run's
/// random source stands in for it, so a run started with --seed N deals the same matches.
std::uint64_t MatchSeed();

}  // namespace scenes
