// The hub's stake ladder, condition panels and number, and the game launches.

#include <gtest/gtest.h>

#include "HubScene.h"

using hub::Mainish;
using hub_tests::OpenHub;
using testing_support::AppHarness;

namespace {

/// Moves the stake from 20 by `steps` presses of the up arrow (negative: the down arrow).
void MoveStake(AppHarness& h, int steps) {
  // Each click moves one rung and the sign of steps picks the arrow: from 20, a value of -1 ends
  // on 10 and 4 ends on 500.
  for (int i = 0; i < std::abs(steps); ++i) h.Click(steps > 0 ? "Hub/Up" : "Hub/Down");
}

}  // namespace

// A gold launch takes the stake from the gold and from the running total: 20 gold at stake 20 ends
// on 0, and the total goes from -7 to -27. Diamond launches and the king dunk leave that total
// alone. A refused launch changes none of the three numbers.
TEST(HubLaunch, EachLaunchChecksItsPriceTakesItAndLoadsItsGame) {
  struct Case {
    const char* name;
    std::vector<const char*> buttons;
    int32_t gold, diamond;
    int stakeSteps;      // from 20
    const char* scene;   // "" when refused
    const char* notice;  // shown when refused
    int32_t goldAfter, diamondAfter, lostAfter;
    // Null for refused launches, where no flag is looked at.
    bool Mainish::*flag;  // the mode flag the launch sets
    bool flagValue;
  };
  const Case cases[] = {
      {"dunk, gold equal to the stake",
       {"G1/Play"},
       20,
       0,
       0,
       "Dunk",
       "",
       0,
       0,
       -27,
       &Mainish::dunkDgame,
       false},
      {"dunk, one gold short",
       {"G1/Play"},
       19,
       0,
       0,
       "",
       "NotenoughtGold",
       19,
       0,
       -7,
       nullptr,
       false},
      {"dunk for a diamond",
       {"G1/Diamond"},
       5,
       1,
       0,
       "Dunk",
       "",
       5,
       0,
       -7,
       &Mainish::dunkDgame,
       true},
      {"dunk without a diamond",
       {"G1/Diamond"},
       5,
       0,
       0,
       "",
       "NotenoughtDoimond",
       5,
       0,
       -7,
       nullptr,
       false},
      {"tower at 50", {"G2/Play"}, 100, 0, 1, "F1", "", 50, 0, -57, &Mainish::TowerDgame, false},
      {"tower at 10, no gold",
       {"G2/Play"},
       0,
       3,
       -1,
       "",
       "NotenoughtGold",
       0,
       3,
       -7,
       nullptr,
       false},
      {"tower for a diamond",
       {"G2/Diamond", "towerdiamondinfo/Play"},
       0,
       2,
       0,
       "F1",
       "",
       0,
       1,
       -7,
       &Mainish::TowerDgame,
       true},
      {"tower without a diamond",
       {"G2/Diamond", "towerdiamondinfo/Play"},
       9,
       0,
       0,
       "",
       "NotenoughtDoimond",
       9,
       0,
       -7,
       nullptr,
       false},
      {"stack at 500",
       {"G3/Play"},
       500,
       0,
       4,
       "Stack",
       "",
       0,
       0,
       -507,
       &Mainish::StackDgame,
       false},
      {"stack at 200, 199 gold",
       {"G3/Play"},
       199,
       0,
       3,
       "",
       "NotenoughtGold",
       199,
       0,
       -7,
       nullptr,
       false},
      {"stack for a diamond",
       {"G3/Diamond"},
       0,
       3,
       0,
       "Stack",
       "",
       0,
       2,
       -7,
       &Mainish::StackDgame,
       true},
      {"king dunk for 2 gold",
       {"G4/Play"},
       2,
       0,
       4,
       "KINGDUNK",
       "",
       0,
       0,
       -7,
       &Mainish::kingad,
       false},
      {"king dunk, 1 gold", {"G4/Play"}, 1, 0, 0, "", "NotenoughtGold", 1, 0, -7, nullptr, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    AppHarness h;
    Mainish& hub = OpenHub(h, [&](records::Player& p) {
      p.gold = c.gold;
      p.diamond = c.diamond;
      // Starting from -7 instead of 0 shows that a launch subtracts from the existing total and
      // does not overwrite it.
      p.totalGloos = -7;
    });
    // The stake must be set before the launch button is pressed, since the price is taken at the
    // click. The king dunk row moves it to 500 and still pays only 2 gold.
    MoveStake(h, c.stakeSteps);
    // The flag first gets the opposite of the expected value, so it can only match afterwards if
    // the launch itself wrote it.
    if (c.flag) hub.*c.flag = !c.flagValue;
    // Most rows press one button; the tower for a diamond needs two, because the first opens an
    // information panel whose own Play starts the game.
    for (const char* button : c.buttons) h.Click(std::string("Hub/") + button);
    // An empty scene name marks a refusal: the hub's scene stays active and the notice for the
    // missing currency appears.
    if (*c.scene) {
      EXPECT_EQ(h.runtime().activeScene(), c.scene);
      // The hub is still read after another scene has loaded, so the object has to outlive its own
      // scene; the games rely on what it holds.
      EXPECT_EQ(hub.*c.flag, c.flagValue);
    } else {
      EXPECT_EQ(h.runtime().activeScene(), "Mainscen");
      EXPECT_TRUE(h.IsShown(std::string("Hub/") + c.notice));
    }
    EXPECT_EQ(hub.ingamegold, c.goldAfter);
    EXPECT_EQ(hub.ingamediamond, c.diamondAfter);
    EXPECT_EQ(hub.ingametotalGloos, c.lostAfter);
    // Launching changes memory only; the game's manager books it on the server.
    EXPECT_EQ(h.Calls("UpdateRow player/data/"), 0);
  }
}

TEST(HubLaunch, TheArrowsWalkTheLadderAndStopAtBothEnds) {
  AppHarness h;
  Mainish& hub = OpenHub(h);
  // The rows form one walk, each starting where the last one ended, so their order matters. From
  // 20 the first Down reaches 10 and the second has no effect; at the top, the second Up likewise
  // stays on 500.
  struct Step {
    const char* arrow;
    const char *stake, *prize;
    int panel;
    bool box;
  } walk[] = {
      {"Hub/Down", "10", "17", 1, false},  {"Hub/Down", "10", "17", 1, false},
      {"Hub/Up", "20", "36", 1, false},    {"Hub/Up", "50", "90", 1, false},
      {"Hub/Up", "100", "190", 2, true},   {"Hub/Up", "200", "400", 2, true},
      {"Hub/Up", "500", "1000", 3, true},  {"Hub/Up", "500", "1000", 3, true},
      {"Hub/Down", "200", "400", 2, true},
  };
  // The walk's expectations rest on this starting stake.
  EXPECT_EQ(h.TextOf("Hub/gamecointext"), "20");
  for (const Step& s : walk) {
    h.Click(s.arrow);
    SCOPED_TRACE(std::string(s.arrow) + " to " + s.stake);
    EXPECT_EQ(h.TextOf("Hub/gamecointext"), s.stake);
    EXPECT_EQ(h.TextOf("Hub/gameprizetext"), s.prize);
    // Exactly one condition panel may be visible: the first up to stake 50, the second for 100 and
    // 200, the third for 500.
    for (int panel = 1; panel <= 3; ++panel)
      EXPECT_EQ(h.IsShown("Hub/condition" + std::to_string(panel)), panel == s.panel) << panel;
    EXPECT_EQ(h.IsShown("Hub/goldbox"), s.box);
    // The box and the bag exclude each other; the box takes over from stake 100 upwards.
    EXPECT_EQ(h.IsShown("Hub/goldbag"), !s.box);
  }
  // The index into the ladder and the stake used by launches are separate fields, and they must
  // still agree after the presses that ran into either end.
  EXPECT_EQ(hub.values[static_cast<std::size_t>(hub.currentIndex)], hub.gamestartcoin);
}

// With gold above the stake the number is 1000 x (prize + gold - stake), otherwise 1000 x prize.
// So 21 gold at stake 20 gives 1000 x (36 + 21 - 20) = 37000, while 20 gold gives 36000. The last
// row, 1000 x (1000 + 2000000000 - 500), needs 64-bit arithmetic.
TEST(HubLaunch, TheConditionNumberIsTheMoneyValueOfTheBalanceAfterAWin) {
  struct Case {
    int32_t gold;
    int steps;
    const char* number;
  } cases[] = {
      {20, 0, "36000"},    // gold not above the stake: the prize alone
      {100, 0, "116000"},  // 1000 x (36 + 100 - 20)
      {21, 0, "37000"},
      {0, 4, "1000000"},
      {2000000000, 4, "2000000500000"},  // beyond int32 once multiplied
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.gold);
    AppHarness h;
    OpenHub(h, [&](records::Player& p) { p.gold = c.gold; });
    // The balance is loaded first and the stake moved afterwards, so the number has to be worked
    // out again at each press.
    MoveStake(h, c.steps);
    EXPECT_EQ(h.TextOf("Hub/condition1text"), c.number);
    // The gold display keeps the plain balance; moving the stake does not touch it.
    EXPECT_EQ(h.TextOf("Hub/canvasgold"), std::to_string(c.gold));
  }
  // Gold equal to the stake counts as "not above" for the number, yet it is enough to launch, and
  // the launch leaves exactly 0.
  AppHarness h;
  OpenHub(h, [](records::Player& p) { p.gold = 20; });
  h.Click("Hub/G1/Play");
  EXPECT_EQ(hub::Mainish::instance->ingamegold, 0);
}

TEST(HubLaunch, LaunchesBeforeTheFirstReadSeeNoGold) {
  AppHarness h;
  h.SignIn(hub_tests::kUser, hub_tests::kPass);
  // The hold has to be in place before the scene loads, because the hub sends its first read on
  // opening. The answer then stays away for the whole test.
  h.remote().SetMode(testing_support::FakeRemoteData::Op::ReadRows,
                     testing_support::FakeRemoteData::Mode::Hold);
  h.Load("Mainscen");
  h.Frames(2);
  h.Click("Hub/G1/Play");
  // Until a read arrives the hub has no gold to spend, so the launch is refused and not granted on
  // an unknown balance.
  EXPECT_TRUE(h.IsShown("Hub/NotenoughtGold"));
  EXPECT_EQ(h.runtime().activeScene(), "Mainscen");
}
