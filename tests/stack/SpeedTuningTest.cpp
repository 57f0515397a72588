// The slide speed: its schedule over a game and the paid scene's tuning per stake, net result,
// server difficulty and account marker, played from the hub's launch.

#include <algorithm>
#include <ostream>

#include "StackPlay.h"
#include "games/stack/Freestackmanager.h"
#include "games/stack/StackSpeedTuning.h"
#include "match/Stackmanager.h"

namespace stack_test {
namespace {

class SpeedTuning : public StackTest {};

TEST_F(SpeedTuning, TheStakeTenScheduleStepsEveryFivePointsAndFallsBackAtForty) {
  LaunchPaid(10, 0, 100, 0,
             [this] { h.Get<match::Stackmanager>("Stackmanager")->Winscore = 1000; });
  Play();
  // The slab brought by the tap placed at score s: 7.0 for s = 0..4, 7.1 for 5..9, ..., 7.7 for
  // 35..39, and 7.0 again at 40. The first slab (score 0) slides at the start speed too.
  EXPECT_FLOAT_EQ(slide()->speed, 7.0f);
  for (int s = 0; s <= 41; ++s) {
    SCOPED_TRACE(s);
    ASSERT_EQ(score()->currentScore, s);
    StopAt(0);
    const float expected = s == 40 || s == 41 ? 7.0f : 7.0f + 0.1f * static_cast<float>(s / 5);
    EXPECT_NEAR(slide()->speed, expected, 1e-4);
  }
}

TEST_F(SpeedTuning, TheFreeSceneKeepsTheControllersOwnValues) {
  Load("FreeStack");
  Play();
  EXPECT_FLOAT_EQ(game()->defaultBlockSpeed, 7.0f);
  EXPECT_FLOAT_EQ(game()->maxBlockSpeed, 11.0f);
  EXPECT_FLOAT_EQ(game()->blockSpeedDelta, 0.1f);
  EXPECT_EQ(game()->blockSpeedIncreaseScore, 5);
  EXPECT_FLOAT_EQ(slide()->speed, 7.0f);
}

struct TuningCase {
  int32_t stake, having, warcheck, marker;
  float delta, start;
  int32_t step;
  float max;
};

std::ostream& operator<<(std::ostream& os, const TuningCase& c) {
  return os << "stake " << c.stake << ", having " << c.having << ", warcheck " << c.warcheck
            << ", marker " << c.marker;
}

class SpeedTable : public StackTest, public testing::WithParamInterface<TuningCase> {};

TEST_P(SpeedTable, TheLaunchTunesTheSlideSpeed) {
  const TuningCase& c = GetParam();
  LaunchPaid(c.stake, c.having, c.warcheck, c.marker);
  stack::GameplayController* g = game();
  ASSERT_NE(g, nullptr);
  // The table's values, within the tuning's limits.
  const float start = std::min(c.start, stack::kFastestStart);
  EXPECT_NEAR(g->blockSpeedDelta, std::min(c.delta, stack::kLargestStep), 1e-5);
  EXPECT_FLOAT_EQ(g->defaultBlockSpeed, start);
  EXPECT_EQ(g->blockSpeedIncreaseScore, std::max(c.step, stack::kFewestPointsPerStep));
  EXPECT_FLOAT_EQ(g->maxBlockSpeed, std::min(c.max, stack::kFastestCap));
  EXPECT_EQ(g->blockSpeedResetScore, 40);
  Play();
  EXPECT_FLOAT_EQ(slide()->speed, start);  // the first slab slides at the start speed
}

INSTANTIATE_TEST_SUITE_P(
    StakesAndPlayers, SpeedTable,
    testing::Values(
        TuningCase{10, 0, 100, 0, 0.1f, 7, 5, 20}, TuningCase{20, -50, 100, 0, 0.1f, 7, 5, 20},
        TuningCase{20, 1, 100, 0, 0.17f, 9, 4, 40}, TuningCase{10, 250, 100, 0, 0.3f, 10, 3, 40},
        TuningCase{50, 199, 100, 0, 0.27f, 9, 4, 40}, TuningCase{100, 0, 100, 0, 0.15f, 9, 4, 30},
        TuningCase{200, 500, 100, 0, 0.5f, 10, 3, 40},
        TuningCase{500, 100, 100, 0, 0.4f, 11, 3, 40},
        // A net result of exactly 200 is in no band: the controller's own values.
        TuningCase{50, 200, 100, 0, 0.1f, 7, 5, 11},
        // The server's difficulty on top of the band.
        TuningCase{10, 0, 0, 0, 0.05f, 5, 6, 17}, TuningCase{10, 0, 50, 0, 0.05f, 5, 6, 17},
        TuningCase{100, 0, 200, 0, 0.45f, 11, 3, 50},
        TuningCase{500, 250, 300, 0, 0.95f, 18, 1, 90},
        // Marked accounts take fixed values and skip the difficulty.
        TuningCase{10, 0, 300, -1, 1.25f, 15, 1, 50}, TuningCase{500, 250, 0, -2, 0.4f, 12, 3, 50},
        // Another marker is tuned like anyone.
        TuningCase{10, 0, 100, -3, 0.1f, 7, 5, 20}));

}  // namespace
}  // namespace stack_test
