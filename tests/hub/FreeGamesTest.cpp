// Free games: counted in the "00" played counters, written, and limited for tower and stack.

#include <gtest/gtest.h>

#include "HubScene.h"

using hub_tests::BackToHub;
using hub_tests::OpenHub;
using testing_support::AppHarness;

// The label shows 10 minus the free games played, while the button stays up to a count of 10.
// After the tenth game it reads "0" and can still be clicked; after the eleventh it reads "-1" and
// the button is gone.
TEST(FreeGames, TheFreeTowerButtonGoesOnlyAfterTheEleventhFreeGame) {
  AppHarness h;
  hub::Mainish& hub = OpenHub(h);
  EXPECT_EQ(h.TextOf("freetower/FreeT"), "10");
  for (int game = 1; game <= 11; ++game) {
    SCOPED_TRACE(game);
    h.Click("Free/freetower");
    ASSERT_EQ(h.runtime().activeScene(), "FreeTower");
    BackToHub(h);
    EXPECT_EQ(h.TextOf("freetower/FreeT"), std::to_string(10 - game));
    EXPECT_EQ(h.IsShown("Free/freetower"), game <= 10);
  }
  EXPECT_EQ(hub.s00, 11);
  auto row = h.remote().Get<records::Player>("player/data/", h.remote().CurrentUserId());
  EXPECT_EQ(row.tower, "10-0,0,0/20-0,0,0/50-0,0,0/100-0,0,0/200-0,0,0/500-0,0,0/00-11,0,0");
}

TEST(FreeGames, OneDiamondGamesInTheSameGroupDoNotUseUpFreeGames) {
  // Free games are the first "00" counter less the other two: 5 - 1 - 1 = 3, so 10 - 3 = 7 are
  // left. One more free game raises only the first counter and leaves 6.
  AppHarness h;
  // Two one-diamond stack games (one won, one lost) and three free ones.
  OpenHub(h, [](records::Player& p) { p.Stack = "10-0,0,0/00-5,1,1"; });
  EXPECT_EQ(h.TextOf("freeStack/FreeS"), "7");
  EXPECT_TRUE(h.IsShown("Free/freeStack"));
  h.Click("Free/freeStack");
  EXPECT_EQ(h.runtime().activeScene(), "FreeStack");
  BackToHub(h);
  EXPECT_EQ(h.TextOf("freeStack/FreeS"), "6");
}

TEST(FreeGames, FreeDunkHasNoLimitAndCountsInMemory) {
  AppHarness h;
  hub::Mainish& hub = OpenHub(h);
  // Twelve rounds go past the count of eleven at which the tower button disappears.
  for (int game = 1; game <= 12; ++game) {
    h.Click("Free/freedunk");
    ASSERT_EQ(h.runtime().activeScene(), "FreeDunk");
    BackToHub(h);
  }
  EXPECT_EQ(hub.d00, 12);
  EXPECT_TRUE(h.IsShown("Free/freedunk"));
  EXPECT_EQ(h.logs().Count("Update done!"), 12);
}
