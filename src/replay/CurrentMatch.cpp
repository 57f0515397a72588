#include "replay/CurrentMatch.h"

#include <optional>

#include "engine/Random.h"
#include "engine/Runtime.h"

namespace replay {
namespace {

struct Slot {
  std::optional<Match> match;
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

Match* CurrentMatch() {
  Slot* slot = LiveSlot();
  return slot && slot->match ? &*slot->match : nullptr;
}

Match& BeginMatch(const MatchSetup& setup) {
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

}  // namespace replay
