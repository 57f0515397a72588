// The start-up tuning of the staked tower: how many landed cubes stay loose and how much each
// crane speed-up adds, from the stake, the net result, the server's situation value, the account
// marker and the diamond flag.

#include <gtest/gtest.h>

#include <algorithm>

#include "TowerFixture.h"
#include "games/tower/FixedUpdateAnimation.h"

using namespace tower_tests;

namespace {

// The table's values; the tuning then caps them at Winmanager::kMostLoose and kMostSpeedup.
struct Case {
  const char* name;
  Inputs in;
  int32_t maxObjects;
  float speedup;
};

}  // namespace

TEST(TowerTuning, StakeNetResultSituationMarkerAndDiamondSetLooseCubesAndSpeedUp) {
  const Case cases[] = {
      {"stake 50, having 0, warcheck 0", {50, 0, 0, 0, false}, 2, 0.2f},
      {"stake 200, having 450, warcheck 300, diamond", {200, 450, 300, 0, true}, 23, 1.3f},
      {"having exactly 200 keeps the defaults", {10, 200, 114, 0, false}, 6, 0.3f},
      {"having exactly 200, then warcheck 0", {10, 200, 0, 0, false}, 4, 0.1f},
      {"marker -1 overrides band and warcheck", {100, 150, 300, -1, false}, 7, 0.8f},
      {"marker -2 overrides band and warcheck", {500, 0, 50, -2, false}, 6, 0.6f},
      {"marker -3 adds a loose cube", {20, 0, 114, -3, false}, 4, 0.3f},
      {"warcheck 50", {100, 100, 50, 0, false}, 5, 0.55f},
      {"warcheck 200", {500, -30, 200, 0, false}, 8, 0.95f},
      {"having 301 adds 4", {10, 301, 114, 0, false}, 10, 0.7f},
      {"having 401 adds 10 instead", {50, 401, 114, 0, false}, 17, 0.8f},
      {"a stake off the ladder keeps the defaults", {30, 0, 114, 0, false}, 6, 0.3f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    testing_support::AppHarness h;
    tower::Winmanager& m = LoadF1(h, c.in);
    h.Frames(1);
    EXPECT_EQ(m.MaxObjects, std::min(c.maxObjects, tower::Winmanager::kMostLoose));
    EXPECT_NEAR(m.fixedUpdateAnimation->speedupamount,
                std::min(c.speedup, tower::Winmanager::kMostSpeedup), 1e-5f);
    EXPECT_EQ(m.having, c.in.having);
    EXPECT_EQ(m.clicks, 1);  // the first cube, spawned after the tuning
  }
}
