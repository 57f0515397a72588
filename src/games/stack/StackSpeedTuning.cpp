/*
 * Sets how fast the slabs start, how much and how often they speed up, and where that stops. A
 * marker of -1 or -2 picks a fixed set; otherwise a row chosen by stake and having is shifted by
 * warcheck. TuneStackSpeed then applies the limits to whatever came out.
 */
#include "games/stack/StackSpeedTuning.h"

#include <algorithm>

#include "games/stack/GameplayController.h"

namespace stack {
namespace {

struct Speeds {
  float delta;
  float start;
  int32_t step;
  float max;
};

void Set(GameplayController& g, const Speeds& s) {
  g.blockSpeedDelta = s.delta;
  g.defaultBlockSpeed = s.start;
  // The running speed is set along with the default, so the next slab uses it even when its score
  // brings neither a reset nor an increase.
  g.blockSpeed = s.start;
  g.blockSpeedIncreaseScore = s.step;
  g.maxBlockSpeed = s.max;
  g.blockSpeedResetScore = 40;
}

// Columns: having <= 0, 1..199, 201 and above.
const Speeds* Row(int32_t stake) {
  static const Speeds low[3] = {{0.1f, 7, 5, 20}, {0.17f, 9, 4, 40}, {0.3f, 10, 3, 40}};
  static const Speeds s50[3] = {{0.2f, 7, 5, 20}, {0.27f, 9, 4, 40}, {0.45f, 10, 3, 40}};
  static const Speeds s100[3] = {{0.15f, 9, 4, 30}, {0.3f, 9, 3, 40}, {0.4f, 10, 3, 40}};
  static const Speeds s200[3] = {{0.25f, 9, 4, 30}, {0.4f, 9, 3, 40}, {0.5f, 10, 3, 40}};
  static const Speeds s500[3] = {{0.25f, 10, 3, 40}, {0.4f, 11, 3, 40}, {0.5f, 14, 2, 50}};
  switch (stake) {
    case 10:
    case 20:
      return low;
    case 50:
      return s50;
    case 100:
      return s100;
    case 200:
      return s200;
    case 500:
      return s500;
    default:
      return nullptr;
  }
}


// The table's values for this stake, net result, situation and marker.
void TableSpeeds(GameplayController& g, int32_t stake, int32_t having, int32_t warcheck,
                 int32_t marker) {
  if (marker == -1) {
    Set(g, {1.25f, 15, 1, 50});
    return;
  }
  if (marker == -2) {
    Set(g, {0.4f, 12, 3, 50});
    return;
  }
  // With a stake that has no row, or a having of exactly 200, the speeds already in g stay and the
  // shift below works on those.
  if (const Speeds* row = Row(stake)) {
    if (having <= 0)
      Set(g, row[0]);
    else if (having < 200)
      Set(g, row[1]);
    else if (having > 200)
      Set(g, row[2]);
  }
  auto shift = [&g](float speed, float max, float delta, int32_t step) {
    g.blockSpeed += speed;
    g.defaultBlockSpeed += speed;
    g.maxBlockSpeed += max;
    g.blockSpeedDelta += delta;
    // Kept at 1 or more, because SpeedUp takes 0 to mean no increases.
    g.blockSpeedIncreaseScore = std::max(1, g.blockSpeedIncreaseScore + step);
    g.blockSpeedResetScore = 40;
  };
  // Stake 50, having 100 and warcheck 200 start from the row 0.27, 9, 4, 40 and end at a step of
  // 0.57, a start of 11, an increase every 3 points and a maximum of 60, before the limits.
  if (warcheck == 0 || warcheck == 50) {
    shift(-2, -3, -0.05f, 1);
  } else if (warcheck == 200) {
    shift(2, 20, 0.3f, -1);
  } else if (warcheck == 300) {
    shift(4, 40, 0.45f, 0);
    g.blockSpeedIncreaseScore = 1;
  }
}

}  // namespace

void TuneStackSpeed(GameplayController& g, int32_t stake, int32_t having, int32_t warcheck,
                    int32_t marker) {
  TableSpeeds(g, stake, having, warcheck, marker);
  // The limits come after the shifts and also cover the marker sets, so no path gets past them.
  g.defaultBlockSpeed = std::min(g.defaultBlockSpeed, kFastestStart);
  g.blockSpeed = std::min(g.blockSpeed, kFastestStart);
  g.maxBlockSpeed = std::min(g.maxBlockSpeed, kFastestCap);
  g.blockSpeedDelta = std::min(g.blockSpeedDelta, kLargestStep);
  g.blockSpeedIncreaseScore = std::max(g.blockSpeedIncreaseScore, kFewestPointsPerStep);
}

}  // namespace stack
