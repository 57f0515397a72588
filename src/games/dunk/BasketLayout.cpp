#include "games/dunk/BasketLayout.h"

#include <algorithm>

#include "replay/CurrentMatch.h"

namespace dunk {

namespace {

float Draw(Span s) {
  return replay::Random::Range(s.min, s.max);
}

bool Chance(float p) {
  return replay::Random::value() < p;
}

// Which baskets swing: `count` distinct ones of 1 .. total - 1 (the pool's own never does).
std::vector<bool> SwingingOnes(int total, int count) {
  std::vector<int> candidates;
  for (int i = 1; i < total; ++i) candidates.push_back(i);
  std::vector<bool> out(static_cast<std::size_t>(std::max(total, 0)), false);
  for (int n = 0; n < count && !candidates.empty(); ++n) {
    int pick = replay::Random::Range(0, static_cast<int>(candidates.size()));
    out[static_cast<std::size_t>(candidates[static_cast<std::size_t>(pick)])] = true;
    candidates.erase(candidates.begin() + pick);
  }
  return out;
}

}  // namespace

std::vector<PlacedBasket> DrawLayout(const LayoutRanges& r) {
  std::vector<PlacedBasket> out;
  const std::vector<bool> swings = SwingingOnes(r.count, r.swinging);
  engine::Vector2 last = r.ballStart - kRestInNet;
  float direction = Chance(0.5f) ? 1.0f : -1.0f;
  for (int i = 0; i < r.count; ++i) {
    PlacedBasket b;
    b.swing = swings[static_cast<std::size_t>(i)] ? Draw(r.swingRange) : 0;
    b.star = i == 0 || Chance(r.starChance);
    const float limit = r.halfWidth - b.swing;
    const float step = Draw(r.stepX);
    if (Chance(r.turnBack)) direction = -direction;
    float x = last.x + direction * step;
    if (x > limit || x < -limit) {
      // The wall is that way: the step goes back across the court, or as far as the court allows.
      const float back = last.x - direction * step;
      if (back <= limit && back >= -limit) {
        direction = -direction;
        x = back;
      } else {
        x = std::clamp(x, -limit, limit);
      }
    }
    b.at = {x, last.y + Draw(r.stepY)};
    out.push_back(b);
    last = b.at;
  }
  return out;
}

}  // namespace dunk
