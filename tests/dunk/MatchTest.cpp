#include <gtest/gtest.h>

#include "DunkPlay.h"
#include "engine/Object.h"
#include "engine/SceneManager.h"
#include "games/dunk/ScoreManager.h"
#include "match/DunkManager.h"
#include "scenes/DunkScenes.h"
#include "scenes/MatchPanels.h"
#include "scenes/OverlayCanvas.h"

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
    // Goals 1 and 2 leave the count at 0, goal 3 makes it 1, and goals 4 and 5 must not raise it.
    EXPECT_EQ(manager()->wins, goal >= 3 ? 1 : 0) << "after goal " << goal;
  }
  EXPECT_EQ(h.logs().Count("win"), 1);
  EXPECT_EQ(manager()->gameOvers, 0);
  EXPECT_EQ(h.TextOf("Canvas/Best"), "3");
}

TEST_F(DunkTest, TheEndPicturesPlayTheirSoundsAndTheirButtonsClick) {
  engine::SceneManager::RegisterScene("Dunk", [] {
    scenes::BuildOverlayCanvas();
    scenes::BuildDunkScene(scenes::DunkSceneKind::Dunk,
                           [](engine::GameObject* o, const scenes::DunkSceneParts& p) {
                             return scenes::AddDunkManager(scenes::PaidDunkMember::DunkManager, o,
                                                           {p.canvas, p.ball, p.scoreManager});
                           });
  });
  for (bool won : {false, true}) {
    SCOPED_TRACE(won ? "win" : "loss");
    h.Load("Dunk");
    h.Frames(1);
    // Counts carry over between rounds, so only differences are compared: the win round starts
    // with the loss round's lose and click sounds already tallied.
    const int wins = SoundCount("Sounds/win"), losses = SoundCount("Sounds/lose"),
              clicks = SoundCount("Sounds/click");
    auto* m = engine::Object::FindObjectOfType<match::DunkManager>();
    won ? m->Win() : m->GameOver();
    h.Frames(1);
    EXPECT_EQ(SoundCount("Sounds/win") - wins, won ? 1 : 0);
    EXPECT_EQ(SoundCount("Sounds/lose") - losses, won ? 0 : 1);
    h.Click("Canvas/gameOverPanel/Again");  // no hub: playing again does nothing here
    EXPECT_EQ(SoundCount("Sounds/click") - clicks, 1);
  }
}
