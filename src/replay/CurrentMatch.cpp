/*
 * Keeps at most one current match per live runtime, in a slot held as a runtime service.
 * BeginMatch fills the slot and EndMatch empties it; the Random and Time functions look the match
 * up on every call, so they fall back to the engine as soon as none is current.
 */
#include "replay/CurrentMatch.h"

#include <cmath>
#include <optional>

#include "engine/Random.h"
#include "engine/Runtime.h"
#include "engine/Time.h"

namespace replay {
namespace {

struct Slot {
  std::optional<Match> match;
  // Outlives the matches themselves, so serials run 1, 2, 3 and a holder of an old serial can tell
  // that its match was replaced.
  std::uint64_t begun = 0;
};

Slot* LiveSlot() {
  engine::Runtime* rt = engine::Runtime::Current();
  return rt ? &rt->Service<Slot>() : nullptr;
}

}  // namespace

void Match::Report(Outcome outcome, std::int32_t score) {
  if (outcome_ != Outcome::Playing || outcome == Outcome::Playing) return;
  outcome_ = outcome;
  score_ = score;
}

void Match::StartClockAt(double time, double fixedTime) {
  clockStarted_ = true;
  timeOrigin_ = time;
  fixedOrigin_ = fixedTime;
}

double Match::GameTime(double time, double fixedTime, double fixedStep, bool inFixedStep) const {
  const double start = StartClock(setup_.seed);
  // Rounding to whole steps drops the floating error of the run's clock: from origin 7.00, a
  // reading of 7.06 at step 0.02 counts 3 steps and gives start + 0.06.
  if (inFixedStep) return start + std::round((fixedTime - fixedOrigin_) / fixedStep) * fixedStep;
  return start + (time - timeOrigin_);
}

Match* CurrentMatch() {
  Slot* slot = LiveSlot();
  return slot && slot->match ? &*slot->match : nullptr;
}

Match& BeginMatch(const MatchSetup& setup) {
  // A runtime must be live here, since there is a match to answer by reference.
  Slot* slot = LiveSlot();
  return slot->match.emplace(setup, ++slot->begun);
}

void EndMatch() {
  if (Slot* slot = LiveSlot()) slot->match.reset();
}

namespace Random {
int Range(int minInclusive, int maxExclusive) {
  if (Match* m = CurrentMatch()) return m->random().Range(minInclusive, maxExclusive);
  return engine::Random::Range(minInclusive, maxExclusive);
}
float Range(float minInclusive, float maxInclusive) {
  if (Match* m = CurrentMatch()) return m->random().Range(minInclusive, maxInclusive);
  return engine::Random::Range(minInclusive, maxInclusive);
}
float value() {
  if (Match* m = CurrentMatch()) return m->random().value();
  return engine::Random::value();
}
}  // namespace Random

namespace Time {
double time() {
  const Match* m = CurrentMatch();
  if (!m || !m->clockStarted()) return engine::Time::time();
  const engine::Runtime::Clock& c = engine::Runtime::Current()->clock();
  return m->GameTime(c.time, c.fixedTime, c.fixedDeltaTime, c.inFixedStep);
}
}  // namespace Time

}  // namespace replay
