// A paid match says what it is played for, what wins it, and after a loss what it cost.

#include <gtest/gtest.h>

#include "MatchFixture.h"
#include "ui/Texts.h"

using namespace match_tests;

// Each case gets a fresh harness and a row that can pay either price, 50 gold or one diamond, so
// only the game and mode differ. The expected texts go through Say too, so the wording is compared
// in the language in use.
TEST(MatchHud, TheTowerAndTheStackShowTheirStakeAndTarget) {
  struct Case {
    const char* name;
    Game game;
    Mode mode;
    bool diamond;
    // Ends in a space because the unit is translated separately and appended: "12 " plus
    // Say("cubes").
    const char* target;
    const char* unit;
  };
  const Case cases[] = {
      {"staked tower", Game::Tower, Mode::Staked, false, "12 ", "cubes"},
      {"one-diamond tower", Game::Tower, Mode::OneDiamond, true, "12 ", "cubes"},
      {"staked stack", Game::Stack, Mode::Staked, false, "25 ", "slabs"},
      {"one-diamond stack", Game::Stack, Mode::OneDiamond, true, "25 ", "slabs"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    testing_support::AppHarness h;
    OpenHubAt(h, 50, [](records::Player& p) {
      p.gold = 100;
      p.diamond = 3;
    });
    Launch(h, c.game, c.mode);
    h.Frames(1);
    EXPECT_EQ(h.TextOf(InScene("StakeAndTarget/Stake")),
              c.diamond ? ::ui::Say("1 diamond") : ::ui::Say("{} gold", "50"));
    EXPECT_EQ(h.TextOf(InScene("StakeAndTarget/Target")), c.target + ::ui::Say(c.unit));
  }
}

// A loss says what it cost: the stake, or the diamond of a one-diamond game.
TEST(MatchHud, ALossSaysWhatItCost) {
  struct Case {
    const char* name;
    Game game;
    Mode mode;
    // The picture shown after a loss, which also holds the cost text: for the tower the path
    // becomes Canvas/looslogo/Cost.
    const char* picture;
  };
  const Case cases[] = {
      {"staked dunk", Game::Dunk, Mode::Staked, "loosimg"},
      {"one-diamond dunk", Game::Dunk, Mode::OneDiamond, "loosimg"},
      {"staked tower", Game::Tower, Mode::Staked, "looslogo"},
      {"one-diamond tower", Game::Tower, Mode::OneDiamond, "looslogo"},
      {"staked stack", Game::Stack, Mode::Staked, "loosimg"},
      {"one-diamond stack", Game::Stack, Mode::OneDiamond, "loosimg"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    testing_support::AppHarness h;
    OpenHubAt(h, 50, [](records::Player& p) {
      p.gold = 100;
      p.diamond = 3;
    });
    Launch(h, c.game, c.mode);
    // The score of 1 only has to miss the target; the cost depends on the mode and the stake.
    Finish(h, c.game, false, 1);
    h.Frames(2);
    // An assertion that ends the test, since a cost text under a hidden picture would prove
    // nothing about what the player sees.
    ASSERT_TRUE(h.IsShown(InScene(c.picture)));
    EXPECT_EQ(h.TextOf(InScene(std::string(c.picture) + "/Cost")),
              c.mode == Mode::OneDiamond ? ::ui::Say("The diamond is spent.")
                                         : ::ui::Say("Your stake of {} gold is lost.", "50"));
  }
}
