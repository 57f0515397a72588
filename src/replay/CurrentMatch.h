#pragma once
// The match being played on the live runtime: its setup, its own generator and how it ended.
// Games read their flags, draw every random number and read the game time of a match here;
// outside a match (free games, a scene loaded on its own) the draws come from the run's
// engine::Random and the time from the run's clock.

#include <cstdint>

#include "replay/MatchSetup.h"

namespace replay {

enum class Outcome : std::uint8_t { Playing, Win, Loss };

class Match {
 public:
  /// A match under setup; `serial` tells it from the other matches of the run.
  Match(const MatchSetup& setup, std::uint64_t serial)
      : setup_(setup), random_(setup.seed), serial_(serial) {}

  const MatchSetup& setup() const { return setup_; }
  std::uint64_t serial() const { return serial_; }
  MatchRandom& random() { return random_; }

  /// Starts the match's clock at StartClock(seed): `time` and `fixedTime` are the run clock's
  /// readings as the match's scene loads. Before this the match reads the run's clock.
  void StartClockAt(double time, double fixedTime);
  bool clockStarted() const { return clockStarted_; }
  /// The match's game time (see replay::Time::time) for the run clock's readings.
  double GameTime(double time, double fixedTime, double fixedStep, bool inFixedStep) const;

  /// Records how the match ended and its score; the first report stands, later ones are ignored.
  void Report(Outcome outcome, std::int32_t score);
  Outcome outcome() const { return outcome_; }
  std::int32_t score() const { return score_; }

 private:
  MatchSetup setup_;
  MatchRandom random_;
  std::uint64_t serial_;
  Outcome outcome_ = Outcome::Playing;
  std::int32_t score_ = 0;
  bool clockStarted_ = false;
  double timeOrigin_ = 0, fixedOrigin_ = 0;
};

/// The live runtime's current match, or null outside one (or when no runtime is live).
Match* CurrentMatch();
/// Makes a new match under `setup` the live runtime's current one (its generator seeded from
/// setup.seed), replacing any other; answers it.
Match& BeginMatch(const MatchSetup& setup);
/// Ends the current match: CurrentMatch() answers null until the next BeginMatch.
void EndMatch();

/// Draws of a match: from the current match's generator, else from the run's engine::Random.
namespace Random {
/// An integer in [minInclusive, maxExclusive); minInclusive when the range is empty.
int Range(int minInclusive, int maxExclusive);
/// A float in [minInclusive, maxInclusive].
float Range(float minInclusive, float maxInclusive);
/// A float in [0, 1].
float value();
}  // namespace Random

/// Game time of a match: once the match's scene has loaded, StartClock(seed) then plus the game
/// time since, counted inside FixedUpdate in whole fixed steps, so that where the run's clock stood
/// when the match began changes nothing. Otherwise engine::Time::time().
namespace Time {
double time();
}  // namespace Time

}  // namespace replay
