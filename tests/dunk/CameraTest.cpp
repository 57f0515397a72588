#include <gtest/gtest.h>

#include "DunkPlay.h"
#include "engine/Object.h"
#include "engine/Random.h"
#include "games/dunk/BallController.h"
#include "games/dunk/CameraFollow.h"
#include "games/dunk/FreeDunk.h"
#include "match/DunkMatch.h"

using dunk_test::DunkTest;
using dunk_test::kPress;

namespace {

float CameraY() {
  return engine::Object::Find("Main Camera")->transform().position().y;
}
float BallY() {
  return engine::Object::FindIncludingInactive("Ball")->transform().position().y;
}

// The paid scene with its ball switched off: nothing in it raises the start flag.
void BallOff() {
  engine::Object::Find("Ball")->GetComponent<dunk::BallController>()->SetEnabled(false);
}

}  // namespace

TEST_F(DunkTest, ClearingZoneIsArmedForAFifthOfASecondByEachReleaseOnceAPaidBallIsSetUp) {
  Load("Dunk", BallOff);
  engine::GameObject* zone = h.Find("Main Camera/ClearZone");
  ASSERT_NE(zone, nullptr);
  h.Press(kPress.x, kPress.y);
  h.Release();
  EXPECT_FALSE(zone->activeSelf()) << "no paid ball has been set up in this run yet";

  h.Get<dunk::BallController>("Ball")->SetEnabled(true);
  h.Frames(1);
  EXPECT_TRUE(match::DunkMatch::isStart);
  h.Press(kPress.x, kPress.y);
  h.Release();
  EXPECT_TRUE(zone->activeSelf()) << "shown in the release frame";
  h.Wait(0.15);
  EXPECT_TRUE(zone->activeSelf());
  h.Wait(0.1);
  EXPECT_FALSE(zone->activeSelf());

  // The flag is the run's: a later paid scene arms the zone from its first frame, even before
  // its own ball has been set up; the free scene leaves it alone.
  Load("FreeDunk");
  EXPECT_TRUE(match::DunkMatch::isStart);
  Load("Dunk", BallOff);
  h.Press(kPress.x, kPress.y);
  h.Release();
  EXPECT_TRUE(h.Find("Main Camera/ClearZone")->activeSelf());
}

TEST_F(DunkTest, CameraClimbsAfterAGoalAndAClimbUnderWayGoesOnInTheNextScene) {
  Load("Dunk");
  const float startY = CameraY();
  ScoreNext();
  EXPECT_EQ(score()->ScoreValue, 1);
  EXPECT_NEAR(CameraY(), startY, 0.01) << "the first view is already high enough";
  ThrowAtNext();
  ASSERT_TRUE(h.WaitFor([] { return dunk::CameraFollow::cameraIsMove; }, 3))
      << "a goal starts the climb";
  h.Frames(20);
  EXPECT_GT(CameraY(), startY + 0.5f);
  ASSERT_TRUE(dunk::CameraFollow::cameraIsMove);

  // Leave mid-climb: the next dunk scene's camera takes the step toward its own ball at once.
  engine::Random::InitState(dunk_test::kPlayableSeed);
  h.driver().Load("Dunk");
  ASSERT_TRUE(dunk::CameraFollow::cameraIsMove);
  const float y = CameraY();
  const float target = BallY();
  h.Frames(1);
  EXPECT_NEAR(CameraY(), y + (target + 4 - y) * 0.02f, 1e-4) << "a fiftieth of the way per frame";
  EXPECT_FALSE(dunk::CameraFollow::cameraIsMove) << "its ball waits far enough below";

  // Two goals in the new scene: the second climb ends 3.5 units above the resting ball.
  ScoreNext();
  ThrowAtNext();
  ASSERT_TRUE(h.WaitFor([] { return dunk::CameraFollow::cameraIsMove; }, 3));
  ASSERT_TRUE(h.WaitFor([] { return !dunk::CameraFollow::cameraIsMove; }, 10));
  h.Wait(dunk_test::kSettle);
  EXPECT_GE(CameraY(), BallY() + 3.45f);
  EXPECT_LT(CameraY(), BallY() + 3.55f);
  const float rest = CameraY();
  h.Frames(30);
  EXPECT_FLOAT_EQ(CameraY(), rest) << "idle until the next goal";
}
