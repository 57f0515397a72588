// Dropping cubes in the staked tower: the ready marker's 0.5 s cadence, the cap of Wincount
// cubes, the busy message, the end of the match, the crane's follow and swing, the camera.

#include <gtest/gtest.h>

#include <cmath>

#include "TowerFixture.h"
#include "engine/Animator.h"
#include "engine/Object.h"
#include "games/tower/CraneMove.h"
#include "games/tower/CraneSwing.h"
#include "games/tower/FixedUpdateAnimation.h"
#include "games/tower/Towercamera.h"
#include "net/CanvasMessageManager.h"

using namespace tower_tests;

namespace {

int CubesInScene() {
  return static_cast<int>(engine::Object::FindGameObjectsWithTag("Cube").size() +
                          engine::Object::FindGameObjectsWithTag("Dead").size()) -
         1;  // the base carries "Cube" too
}

}  // namespace

TEST(TowerDrop, ATapDropsAtMostOneCubePerHalfSecond) {
  testing_support::AppHarness h;
  tower::Winmanager& m = LoadF1(h);
  HoldCrane(0);
  h.Wait(1);  // the first cube lands
  ASSERT_EQ(m.clicks, 1);
  Tap(h);
  EXPECT_EQ(m.clicks, 2);
  EXPECT_FALSE(m.buildingshow->activeSelf());
  h.Wait(0.3);
  Tap(h);  // the marker is still hidden
  EXPECT_EQ(m.clicks, 2);
  h.Wait(0.2);
  EXPECT_TRUE(m.buildingshow->activeSelf());
  Tap(h);
  EXPECT_EQ(m.clicks, 3);
  EXPECT_EQ(CubesInScene(), 3);
}

TEST(TowerDrop, NoMoreThanWincountCubesAndTheCraneGoesAfterTheLast) {
  testing_support::AppHarness h;
  tower::Winmanager& m = LoadF1(h, {}, [](tower::Winmanager& w) {
    w.Wincount = 10;
    w.velocityThreshold = 100;  // cubes dropped onto falling ones jolt the tower
  });
  HoldCrane(0);
  h.Frames(2);
  for (int i = 0; i < 14; ++i) {
    Tap(h);
    h.Wait(0.6);
  }
  EXPECT_EQ(m.clicks, 10);
  EXPECT_EQ(CubesInScene(), 10);
  EXPECT_FALSE(m.crane->activeSelf());
  EXPECT_FALSE(m.readyclick);
}

TEST(TowerDrop, ATapUnderTheBusyMessageDropsNothingAndKeepsTheMarker) {
  testing_support::AppHarness h;
  tower::Winmanager& m = LoadF1(h);
  HoldCrane(0);
  h.Frames(2);
  net::CanvasMessageManager::Instance->SetMessageActive(true);
  Tap(h);
  EXPECT_EQ(m.clicks, 1);
  EXPECT_TRUE(m.buildingshow->activeSelf());
  net::CanvasMessageManager::Instance->SetMessageActive(false);
  Tap(h);
  EXPECT_EQ(m.clicks, 2);
}

TEST(TowerDrop, AfterTheMatchHasEndedTapsDropNothing) {
  testing_support::AppHarness h;
  tower::Winmanager& m = LoadF1(h);
  HoldCrane(0);
  h.Frames(2);
  m.GameOver();
  h.Wait(1);
  Tap(h);
  EXPECT_EQ(m.clicks, 1);
}

TEST(TowerDrop, TheCraneSettlesThreeAboveTheLandedCubeAndTheCameraFollows) {
  testing_support::AppHarness h;
  tower::Winmanager& m = LoadF1(h);
  HoldCrane(0.3f);
  h.Frames(1);
  engine::GameObject* camera = engine::Object::Find("Main Camera");
  const float cameraStartX = camera->transform().position().x;
  const float cameraStartY = camera->transform().position().y;
  h.Wait(6);
  ASSERT_TRUE(m.currentBlock->CompareTag("Dead"));
  const float cubeY = m.currentBlock->transform().position().y;
  EXPECT_NEAR(m.crane->transform().position().y, cubeY + 3, 0.05f);
  EXPECT_EQ(m.crane->transform().position().z, 0);
  EXPECT_EQ(m.craneMove->currentBlock, m.currentBlock);
  EXPECT_EQ(m.camlerp->targetz, m.currentBlock);
  ASSERT_TRUE(DropWhenReady(h, m));
  h.Wait(6);
  // One cube higher, and the camera has moved toward the crane's rise and the cube's x.
  EXPECT_NEAR(m.crane->transform().position().y, cubeY + 4, 0.05f);
  EXPECT_GT(camera->transform().position().x, cameraStartX);
  EXPECT_GT(camera->transform().position().y, cameraStartY);
  EXPECT_NEAR(m.camlerp->offset.x, m.currentBlock->transform().position().x, 1e-5f);
}

TEST(TowerDrop, TheCraneSwingsAtTheSpeedParameterAndFasterAfterASpeedUp) {
  testing_support::AppHarness h;
  tower::Winmanager& m = LoadF1(h);
  engine::GameObject* trolley = engine::Object::Find("crane/Trolley");
  auto* animator = m.crane->GetComponent<engine::Animator>();
  // Time for the trolley to cross the centre going right, from one crossing to the next.
  auto cycle = [&] {
    auto crossing = [&] {
      float last = trolley->transform().localPosition.x;
      for (int i = 0; i < 600; ++i) {
        h.Frames(1);
        float x = trolley->transform().localPosition.x;
        if (last < 0 && x >= 0) return true;
        last = x;
      }
      return false;
    };
    EXPECT_TRUE(crossing());
    double from = h.runtime().clock().unscaledTime;
    EXPECT_TRUE(crossing());
    return h.runtime().clock().unscaledTime - from;
  };
  h.Frames(2);
  EXPECT_FLOAT_EQ(animator->GetFloat("Speed"), 1.8f);
  double slow = cycle();
  EXPECT_NEAR(slow, 8 / 1.8, 0.05);
  float reach = 0;
  for (int i = 0; i < 150; ++i) {
    h.Frames(1);
    reach = std::max(reach, std::abs(trolley->transform().localPosition.x));
  }
  EXPECT_NEAR(reach, 2.5f, 0.05f);  // left and right of the centre
  m.fixedUpdateAnimation->speedupamount = 1.2f;
  m.fixedUpdateAnimation->Speedup();
  h.Frames(2);
  EXPECT_FLOAT_EQ(animator->GetFloat("Speed"), 3.0f);
  EXPECT_NEAR(cycle(), 8 / 3.0, 0.05);
  // Under the busy message the trolley holds still.
  net::CanvasMessageManager::Instance->SetMessageActive(true);
  float held = trolley->transform().localPosition.x;
  h.Wait(1);
  EXPECT_EQ(trolley->transform().localPosition.x, held);
}
