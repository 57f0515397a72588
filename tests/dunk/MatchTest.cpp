#include <gtest/gtest.h>

#include "DunkPlay.h"
#include "engine/Object.h"
#include "games/dunk/ScoreManager.h"

using dunk_test::DunkTest;

TEST_F(DunkTest, TheGoalThatReachesTheTargetWinsOnceAndLaterNetsDoNotWinAgain) {
  // Target 3 of the five baskets; the stand-in leaves the ball in play after the win.
  Load("Dunk",
       [] { engine::Object::Find("Keepers")->GetComponent<dunk::ScoreManager>()->_bestScore = 3; });
  EXPECT_EQ(h.TextOf("Canvas/Best"), "3") << "the target is shown from the start";
  for (int goal = 1; goal <= 5; ++goal) {
    ScoreNext();
    ASSERT_EQ(score()->ScoreValue, goal);
    EXPECT_EQ(h.TextOf("Canvas/Score"), std::to_string(goal));
    EXPECT_EQ(manager()->wins, goal >= 3 ? 1 : 0) << "after goal " << goal;
  }
  EXPECT_EQ(h.logs().Count("win"), 1);
  EXPECT_EQ(manager()->gameOvers, 0);
  EXPECT_EQ(h.TextOf("Canvas/Best"), "3");
}
