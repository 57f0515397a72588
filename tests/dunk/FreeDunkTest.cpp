/*
 * Plays the free scene through the harness to both of its endings, then measures the swing of its
 * baskets. A win comes from aimed goals, a loss from a ball left to fall. Each test loads the
 * scene afresh and reads the outcome from the canvas, the objects or the run-wide flags.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "DunkPlay.h"
#include "engine/Object.h"
#include "engine/SceneManager.h"
#include "games/dunk/Dunkfreecamera.h"
#include "games/dunk/FreeDunk.h"
#include "games/dunk/Freebasket.h"
#include "games/dunk/MoneyManager.h"
#include "games/dunk/SlingshotBall.h"
#include "match/DunkMatch.h"
#include "platform/PreferencesStore.h"
#include "platform/System.h"

using dunk_test::DunkTest;

TEST_F(DunkTest, FreeSceneIsWonAtItsTargetAndShowsOnlyTheResult) {
  // Cleared before loading, so that a true read afterwards does not come from earlier state.
  platform::System::SetKeepScreenAwake(false);
  Load("FreeDunk");
  h.Frames(1);
  EXPECT_TRUE(platform::System::keepScreenAwake()) << "the screen stays awake while it plays";
  EXPECT_TRUE(dunk::FreeDunk::isStart);
  EXPECT_FALSE(match::DunkMatch::isStart) << "the free ball raises its own flag";
  EXPECT_FALSE(h.IsShown("Canvas/Result"));
  const int target = 10;
  // The assert stops at the first missed basket, so the result checks run only after all ten
  // goals.
  for (int goal = 1; goal <= target; ++goal) {
    ScoreNext();
    ASSERT_EQ(score()->ScoreValue, goal);
  }
  EXPECT_TRUE(h.IsShown("Canvas/Result"));
  EXPECT_TRUE(h.IsShown("Canvas/Result/Win"));
  EXPECT_FALSE(h.IsShown("Canvas/Result/Lose"));
  EXPECT_EQ(h.TextOf("Canvas/Result/Earn"), "0") << "nothing is earned";
  EXPECT_FALSE(ballObject()->activeSelf());
  EXPECT_TRUE(engine::Object::FindGameObjectsWithTag("basket").empty()) << "the baskets are swept";
  // The only thing kept is the star balance; nothing else is logged or stored.
  EXPECT_TRUE(h.logs().lines().empty());
  EXPECT_EQ(platform::PlayerPrefs::GetInt("Star"), dunk::MoneyManager::Instance->MoneyValue);
  // The equality above would also hold with both sides at zero.
  EXPECT_GT(dunk::MoneyManager::Instance->MoneyValue, 0);
  h.Wait(3);
  EXPECT_FALSE(h.IsShown("Canvas/Result/Lose")) << "a hidden ball cannot reach the floor";
}

TEST_F(DunkTest, FreeSceneIsLostOnTheFloorAndItsButtonGoesBackToTheHub) {
  // Without the scene's tap distance, so that a release on the press point drops the ball.
  Load("FreeDunk",
       [] { engine::Object::Find("Ball")->GetComponent<dunk::SlingshotBall>()->minDrag = 0; });
  // Gives the Back click a scene to land in, so it has to be registered before that click.
  engine::SceneManager::RegisterScene("Mainscen", [] { engine::GameObject::Create("Hub"); });
  Throw({0, 0});
  h.Wait(3);
  EXPECT_TRUE(h.IsShown("Canvas/Result"));
  EXPECT_TRUE(h.IsShown("Canvas/Result/Lose"));
  EXPECT_FALSE(h.IsShown("Canvas/Result/Win"));
  EXPECT_FALSE(ballObject()->activeSelf());
  EXPECT_TRUE(h.logs().lines().empty());
  h.Click("Canvas/Back");
  EXPECT_EQ(h.runtime().activeScene(), "Mainscen");
}

TEST_F(DunkTest, FreeBasketSwingsAboutWhereTheScenePlacedItAtItsOwnSpeed) {
  Load("FreeDunk");
  int swinging = 0;
  // At speed 1 the phase is the clock itself: near t = 2.5 the sine is about 0.6, so a basket
  // still at its centre would be off by 0.6 of its range.
  h.Wait(2.5);
  const float t = static_cast<float>(h.runtime().clock().fixedTime);
  for (engine::GameObject* basket : engine::Object::FindGameObjectsWithTag("basket")) {
    auto* swing = basket->GetComponent<dunk::Freebasket>();
    if (!swing) continue;
    ++swinging;
    EXPECT_FLOAT_EQ(swing->speed, 1.0f) << "no start-up step";
    EXPECT_NEAR(basket->transform().position().x, swing->startPosition + swing->range * std::sin(t),
                1e-4);
  }
  // Baskets without the component are skipped, so the loop alone could pass without checking one.
  EXPECT_GT(swinging, 0);
}
