// The screens around a paid dunk match: every end panel says what playing again costs, the
// win's count-up of the gold, and Back, which asks before it forfeits a stake the match took (in
// the staked tower and stack too).

#include <gtest/gtest.h>

#include "MatchFixture.h"
#include "engine/Object.h"
#include "engine/Widgets.h"
#include "games/dunk/EndCue.h"
#include "ui/Texts.h"

using namespace match_tests;
using hub::Mainish;
using testing_support::AppHarness;

// Plays matches to a chosen point and reads the result from the widgets of the running scene, by
// path, and from the hub object, which stays readable after the scene has changed. Each case has
// its own app, so gold, panels and open questions never carry over. The order is fixed: open the
// hub with enough gold and diamonds, launch, then finish the match or press Back while it still
// runs.
TEST(DunkPanels, EveryEndPanelShowsWhatPlayingAgainCosts) {
  struct Case {
    const char* name;
    Game game;
    Mode mode;
    bool won;
    const char* shown;  // the end panel the outcome shows
    const char* price;
  };
  // The price is the gold price of a new game, so a one-diamond game shows 20, the hub's stake,
  // and the king shows 2. The panel depends on more than the result: a staked dunk win ends on
  // gameOverPanel, a king win on diamondend.
  const Case cases[] = {
      {"staked win", Game::Dunk, Mode::Staked, true, "gameOverPanel", "20"},
      {"staked loss", Game::Dunk, Mode::Staked, false, "gameOverPanel", "20"},
      {"one-diamond win", Game::Dunk, Mode::OneDiamond, true, "diamondend", "20"},
      {"one-diamond loss", Game::Dunk, Mode::OneDiamond, false, "diamondend", "20"},
      {"king win", Game::King, Mode::Staked, true, "diamondend", "2"},
      {"king loss", Game::King, Mode::Staked, false, "gameOverPanel", "2"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    AppHarness h;
    OpenHubAt(h, 20, [](records::Player& p) {
      p.gold = 100;
      p.diamond = 3;
    });
    Launch(h, c.game, c.mode);
    // Known from the launch: the price is on both panels before either is shown.
    for (const char* panel : {"gameOverPanel", "diamondend"})
      EXPECT_EQ(h.TextOf(InScene(std::string(panel) + "/Again/Text")), c.price) << panel;
    Finish(h, c.game, c.won, 2);
    ASSERT_TRUE(h.IsShown(InScene(c.shown)));
    EXPECT_EQ(h.TextOf(InScene(std::string(c.shown) + "/Again/Text")), c.price);
    EXPECT_TRUE(h.IsShown(InScene(std::string(c.shown) + "/Again/Coin")));
  }
}

TEST(DunkPanels, AWinCountsTheGoldUpByThePrizeAndEndsOnTheBalance) {
  AppHarness h;
  Mainish& hub = OpenHubAt(h, 20, [](records::Player& p) { p.gold = 100; });
  // The caption goes through the same text lookup as the screen, so the test does not depend on
  // the language in use.
  const std::string kCaption = ::ui::Say("Gold") + ": ";
  Launch(h, Game::Dunk);
  Finish(h, Game::Dunk, true, 5);
  ASSERT_EQ(hub.ingamegold, 116);  // 100 − 20 + 36
  // It starts from the gold before the prize (the booking's frames have already run).
  auto shown = [&h, &kCaption] {
    // Splits the label into its caption and its number; the caption has to come first, because the
    // number is read from right behind it.
    const std::string text = h.TextOf(InScene("winimg/goldcount"));
    EXPECT_EQ(text.rfind(kCaption, 0), 0u) << text;
    return std::stoi(text.substr(kCaption.size()));
  };
  // The hub already holds 116, but the label starts near 80, the balance after the stake. The
  // range up to 90 leaves room for the few frames of counting that have passed.
  const int first = shown();
  EXPECT_GE(first, 80);
  EXPECT_LT(first, 90);
  h.Wait(0.5);
  const int midway = shown();
  EXPECT_GT(midway, first);
  EXPECT_LT(midway, 116);
  // With the earlier half second this makes 1.5 s, by which the count must have stopped exactly on
  // the balance.
  h.Wait(1);
  EXPECT_EQ(h.TextOf(InScene("winimg/goldcount")), kCaption + "116");
  EXPECT_EQ(h.TextOf(InScene("winimg/earncoins")), "36") << "the prize itself stays as booked";
}

TEST(DunkPanels, BackAsksBeforeForfeitingATakenStakeAndLeavesAtOnceOtherwise) {
  struct Case {
    const char* name;
    Game game;
    Mode mode;
    bool ended;  // Back after the match is over
    bool asks;
  };
  const Case cases[] = {
      {"staked, in play", Game::Dunk, Mode::Staked, false, true},
      {"staked, over", Game::Dunk, Mode::Staked, true, false},
      {"one diamond, in play", Game::Dunk, Mode::OneDiamond, false, false},
      {"king paid with gold", Game::King, Mode::Staked, false, true},
      {"king opened by advertisements", Game::King, Mode::Advertisements, false, false},
      {"staked tower, in play", Game::Tower, Mode::Staked, false, true},
      {"staked tower, over", Game::Tower, Mode::Staked, true, false},
      {"one-diamond tower", Game::Tower, Mode::OneDiamond, false, false},
      {"staked stack, in play", Game::Stack, Mode::Staked, false, true},
      {"staked stack, over", Game::Stack, Mode::Staked, true, false},
      {"one-diamond stack", Game::Stack, Mode::OneDiamond, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    AppHarness h;
    Mainish& hub = OpenHubAt(h, 20, [](records::Player& p) {
      p.gold = 100;
      p.diamond = 3;
    });
    Launch(h, c.game, c.mode);
    // Each game has its own scene, so the name is kept here to tell later whether the match was
    // left.
    const std::string scene = h.runtime().activeScene();
    if (c.ended) Finish(h, c.game, false, 1);
    // Taken after the launch and any lost ending, so the stake is already gone: 80 for a stake of
    // 20, 98 for a king paid with gold. Leaving must not change it again.
    const int64_t gold = hub.ingamegold;
    h.Click(InScene("Back"));
    if (!c.asks) {
      // Two frames are enough for the hub to load, which gives the same wait below its meaning: a
      // match still there after two frames was really not left.
      h.Frames(2);
      EXPECT_EQ(h.runtime().activeScene(), "Mainscen");
      continue;
    }
    ASSERT_TRUE(h.IsShown(InScene("LeaveQuestion")));
    EXPECT_EQ(h.TextOf(InScene("LeaveQuestion/Box/Message")),
              ::ui::Say("Leave the match? Its stake of {} gold is lost.",
                        c.game == Game::King ? "2" : "20"));
    h.Frames(2);
    EXPECT_EQ(h.runtime().activeScene(), scene) << "nothing is left yet";
    h.Click(InScene("LeaveQuestion/Box/Stay"));
    EXPECT_FALSE(h.IsShown(InScene("LeaveQuestion")));
    h.Frames(2);
    EXPECT_EQ(h.runtime().activeScene(), scene) << "the match goes on";
    // Asking a second time shows that Stay only closes the question and that Back can open it
    // again.
    h.Click(InScene("Back"));
    h.Click(InScene("LeaveQuestion/Box/Leave"));
    h.Frames(2);
    EXPECT_EQ(h.runtime().activeScene(), "Mainscen");
    EXPECT_EQ(hub.ingamegold, gold) << "the stake stays lost, nothing more is taken";
  }
}
