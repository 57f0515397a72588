// A staked tower match cannot be won by taps counted in frames: the crane's wait before it sets
// off and its pace at each turn come from the match's seed. Over several seeds, the frame counts
// that win the match seed 5 deals (tests/fixtures/tower-seed5-frame-counted.cvx) lose, as does a
// tap at every chance, while a person who watches the trolley wins some.

#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "TowerFixture.h"
#include "engine/Object.h"
#include "games/tower/CraneSwing.h"
#include "net/CanvasMessageManager.h"
#include "support/ExampleTaps.h"
#include "support/TapPlayers.h"

namespace tower_tests {
namespace {

// The match of the example: a new player's first stake of 20 on the server's default situation.
constexpr std::uint64_t kExampleSeed = 118498406;

tower::Winmanager& LoadMatch(testing_support::AppHarness& h, std::uint64_t seed) {
  tower::Winmanager& m = LoadF1(h, Inputs{20, -20, 0, 0, false}, [seed](tower::Winmanager&) {
    engine::Object::FindIncludingInactive("crane/Trolley")
        ->GetComponent<tower::CraneSwing>()
        ->seed = seed;
  });
  // The example's taps are counted from the start's write, when the crane first moves.
  do h.Frames(1);
  while (net::CanvasMessageManager::Instance->messageShowing());
  return m;
}

bool Won(testing_support::AppHarness& h, tower::Winmanager& m) {
  h.WaitFor([&m] { return !m.check; }, 10);
  return !m.check && !m.GOver;
}

bool PlayFrames(std::uint64_t seed, const std::vector<int>& gaps) {
  testing_support::AppHarness h;
  tower::Winmanager& m = LoadMatch(h, seed);
  for (int gap : gaps) {
    h.Frames(gap);
    Tap(h);
  }
  return Won(h, m);
}

TEST(TowerMacro, FrameCountedTapsLoseOnOtherSeedsAndAWatchingPersonWins) {
  const std::vector<int> example = testing_support::ExampleFrameCounts(
      std::string(CORVEX_SOURCE_DIR) + "/tests/fixtures/tower-seed5-frame-counted.cvx",
      "expect-log 10 Update done!", "expect-log 6 win");
  ASSERT_EQ(example.size(), 11u);
  ASSERT_TRUE(PlayFrames(kExampleSeed, example)) << "the example wins its own match";
  const std::vector<int> everyChance(11, 31);  // a tap as soon as the marker shows again
  int personWins = 0;
  for (std::uint64_t seed : {1u, 2u, 3u, 4u, 5u}) {
    SCOPED_TRACE(seed);
    EXPECT_FALSE(PlayFrames(seed, example));
    EXPECT_FALSE(PlayFrames(seed, everyChance));
    testing_support::AppHarness h;
    tower::Winmanager& m = LoadMatch(h, seed);
    std::mt19937 hand(static_cast<unsigned>(seed));
    if (testing_support::PlayTowerAsAPerson(h.driver(), &m, {0.2, 0.02}, hand)) ++personWins;
  }
  EXPECT_GE(personWins, 1);
}

}  // namespace
}  // namespace tower_tests
