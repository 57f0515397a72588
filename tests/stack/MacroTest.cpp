// A staked stack match cannot be won by taps counted in frames: each slab's entry side and
// run-in come from the match's seed. Over several seeds, the frame counts that win the match
// seed 5 deals (tests/fixtures/stack-seed5-frame-counted.cvx) lose, as does a tap at a steady beat,
// while a person who watches the slabs wins some.

#include <random>
#include <vector>

#include "StackPlay.h"
#include "engine/Object.h"
#include "match/Stackmanager.h"
#include "support/ExampleTaps.h"
#include "support/TapPlayers.h"

namespace stack_test {
namespace {

// The match of the example: a new player's first stake of 20 on the server's default situation.
constexpr std::uint64_t kExampleSeed = 118498406;

class StackMacro : public StackTest {
 protected:
  // A paid match at stake 20 dealt from this seed, started from the home screen.
  match::Stackmanager* Start(std::uint64_t seed) {
    LaunchPaid(20, -20, 0, 0, [this, seed] { game()->matchSeed = seed; });
    game()->InitGame();  // the scene had dealt its first draws before the seed was set
    h.Click("HomeScreen/Play");
    return engine::Object::FindObjectOfType<match::Stackmanager>();
  }
  bool Won(match::Stackmanager* m) {
    h.Wait(1);
    return !m->once;
  }
  bool PlayFrames(std::uint64_t seed, const std::vector<int>& gaps) {
    match::Stackmanager* m = Start(seed);
    for (int gap : gaps) {
      h.Frames(gap);
      h.Press(540, 300);
      h.Release();
    }
    return Won(m);
  }
};

TEST_F(StackMacro, TheExamplesTapsWinTheMatchTheyWereCountedFor) {
  const std::vector<int> example = testing_support::ExampleFrameCounts(
      std::string(CORVEX_SOURCE_DIR) + "/tests/fixtures/stack-seed5-frame-counted.cvx",
      "click HomeScreen/Play", "expect-log 6 win");
  ASSERT_EQ(example.size(), 25u);
  EXPECT_TRUE(PlayFrames(kExampleSeed, example));
}

// One match per fixture: each seed runs as its own case of the table.
class StackMacroSeeds : public StackMacro, public ::testing::WithParamInterface<std::uint64_t> {};

TEST_P(StackMacroSeeds, TheExamplesTapsLose) {
  const std::vector<int> example = testing_support::ExampleFrameCounts(
      std::string(CORVEX_SOURCE_DIR) + "/tests/fixtures/stack-seed5-frame-counted.cvx",
      "click HomeScreen/Play", "expect-log 6 win");
  EXPECT_FALSE(PlayFrames(GetParam(), example));
}

TEST_P(StackMacroSeeds, ASteadyBeatLoses) {
  EXPECT_FALSE(PlayFrames(GetParam(), std::vector<int>(25, 100)));
}

INSTANTIATE_TEST_SUITE_P(Seeds, StackMacroSeeds, ::testing::Values(1u, 2u, 3u, 4u, 5u));

TEST_F(StackMacro, AWatchingPersonWinsOnSomeSeeds) {
  int wins = 0;
  for (std::uint64_t seed : {1u, 2u, 3u}) {
    SCOPED_TRACE(seed);
    match::Stackmanager* m = Start(seed);
    std::mt19937 hand(static_cast<unsigned>(seed));
    testing_support::PlayStackAsAPerson(h.driver(), {0.2, 0.01}, hand, [m] { return m->once; });
    if (Won(m)) ++wins;
  }
  EXPECT_GE(wins, 1);
}

}  // namespace
}  // namespace stack_test
