#pragma once
// What a match is a function of, besides its input log: the seed and difficulty the server drew
// for its ticket, the game and mode it was issued for, and the version of the game code. The app
// receives it with the ticket; the server's verifier replays the log under the same setup.
//
// Every random draw a match makes comes from MatchRandom seeded with `seed`, never from the run's
// engine::Random: the same setup and the same log give the same match, frame for frame.

#include <cstdint>

namespace replay {

/// The version of the game code a log was recorded with; raised whenever a change to a game's
/// world (bodies, tuning, rules, random draws) can change how a log plays out.
inline constexpr std::uint32_t kGameVersion = 3;
/// Set in the version of the browser (WebAssembly) build's game code: its math library rounds a
/// few functions differently from the native one, so its logs replay only under the same
/// WebAssembly build, and a native log only under the native build.
inline constexpr std::uint32_t kWebBuild = 0x80000000u;
/// The version this build's game code records and replays.
#ifdef __EMSCRIPTEN__
inline constexpr std::uint32_t kBuildVersion = kGameVersion | kWebBuild;
#else
inline constexpr std::uint32_t kBuildVersion = kGameVersion;
#endif

enum class Game : std::uint8_t { Dunk = 1, King = 2, Tower = 3, Stack = 4 };
/// staked: gold at the ladder's stake; diamond: one diamond; king: king dunk paid with 2 gold;
/// kingad: king dunk opened by advertisements; free: practice, nothing booked.
enum class Mode : std::uint8_t { Staked = 1, Diamond = 2, King = 3, KingAd = 4, Free = 5 };

struct MatchSetup {
  std::uint64_t seed = 0;
  Game game = Game::Dunk;
  Mode mode = Mode::Free;
  std::int32_t stake = 0;  // gold taken by the ticket (0 for a diamond or free game)
  bool hardsit = false;
  bool veteran = false;
  std::uint32_t version = kGameVersion;
};

/// A small, fully specified generator (splitmix64): the same seed gives the same draws on every
/// compiler, standard library and build (the browser build included), which std's distributions
/// do not promise.
class MatchRandom {
 public:
  explicit MatchRandom(std::uint64_t seed = 0) : state_(seed) {}
  std::uint64_t Next() {
    std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
  }
  /// An integer in [minInclusive, maxExclusive); minInclusive when the range is empty.
  int Range(int minInclusive, int maxExclusive) {
    if (maxExclusive <= minInclusive) return minInclusive;
    const auto span =
        static_cast<std::uint64_t>(static_cast<std::int64_t>(maxExclusive) - minInclusive);
    return static_cast<int>(minInclusive + static_cast<std::int64_t>(Next() % span));
  }
  /// A float in [0, 1].
  float value() { return static_cast<float>(Next() >> 40) / static_cast<float>((1u << 24) - 1); }
  /// A float in [minInclusive, maxInclusive].
  float Range(float minInclusive, float maxInclusive) {
    return minInclusive + (maxInclusive - minInclusive) * value();
  }

 private:
  std::uint64_t state_;
};

/// The longest start clock StartClock answers, seconds.
inline constexpr double kLongestStartClock = 1000;

/// The game time a match's world begins at, in [0, kLongestStartClock): where every swing of the
/// match's scene stands at its start. Drawn from the seed apart from the match's generator (its
/// draws stay as they are), so the server's seed fixes it on every side and no log chooses it.
inline double StartClock(std::uint64_t seed) {
  MatchRandom clock(seed ^ 0x5DEECE66D2B5A1C3ull);
  return static_cast<double>(clock.Next() >> 11) * 0x1.0p-53 * kLongestStartClock;
}

}  // namespace replay
