// Judging the staked tower from its physics: the centring reward, the list of loose cubes, the
// level steps, the pending win and what ends a match.

#include <gtest/gtest.h>

#include "TowerFixture.h"
#include "engine/AudioSource.h"
#include "engine/Object.h"
#include "engine/physics/Rigidbody2D.h"
#include "games/tower/Cube.h"
#include "games/tower/FixedUpdateAnimation.h"

using namespace tower_tests;

namespace {

// Drops cubes onto the tower with the crane held at the centre until n have landed.
void BuildTo(testing_support::AppHarness& h, tower::Winmanager& m, int n) {
  h.Wait(1);
  while (m.clicks < n) ASSERT_TRUE(DropWhenReady(h, m));
  ASSERT_TRUE(h.WaitFor([&] { return m.currentBlock->CompareTag("Dead"); }, 3));
  h.Frames(1);  // the judging counts it
}

// The first loose landed cube, to push.
engine::Rigidbody2D* ALooseCube() {
  for (engine::GameObject* cube : engine::Object::FindGameObjectsWithTag("Dead"))
    if (auto* body = cube->GetComponent<engine::Rigidbody2D>()) return body;
  return nullptr;
}

}  // namespace

TEST(TowerJudging, ACubeLandingCentredOnTheBaseShowsTheRewardOnce) {
  struct Case {
    float offCentre;
    bool rewarded;
  };
  for (Case c : {Case{0.02f, true}, Case{-0.04f, true}, Case{0.2f, false}}) {
    SCOPED_TRACE(c.offCentre);
    testing_support::AppHarness h;
    LoadF1(h, {}, [](tower::Winmanager& w) {
      engine::Template cube = w.blockPrefab;
      w.blockPrefab = [cube] {
        engine::GameObject* o = cube();
        o->GetComponent<tower::Cube>()->threshold = 0.05f;
        return o;
      };
    });
    HoldCrane(c.offCentre);
    h.Wait(1.5);
    auto* cube = engine::Object::FindObjectOfType<tower::Cube>();
    EXPECT_EQ(h.logs().Count("Cube B is centered on Cube A!"), c.rewarded ? 1 : 0);
    EXPECT_EQ(cube->cubeA, engine::Object::Find("Base"));
    EXPECT_TRUE(cube->fx->activeSelf());  // the landing mark, rewarded or not
    EXPECT_TRUE(cube->gameObject()->CompareTag("Dead"));
    // The reward's star is shown and goes 0.7 s after the landing.
    EXPECT_EQ(engine::Object::FindIncludingInactive("Cube/cool") != nullptr, !c.rewarded);
    // Lifted and dropped back onto the base: the centring is told again, with no star left.
    cube->GetComponent<engine::Rigidbody2D>()->SetVelocity({0, 3});
    h.Wait(1.5);
    EXPECT_EQ(h.logs().Count("Cube B is centered on Cube A!"), c.rewarded ? 2 : 0);
  }
}

TEST(TowerJudging, ACubeWithoutTwoSoundsSaysSoAndStillLands) {
  testing_support::AppHarness h;
  LoadF1(h, {}, [](tower::Winmanager& w) {
    engine::Template cube = w.blockPrefab;
    w.blockPrefab = [cube] {
      engine::GameObject* o = cube();
      engine::Object::Destroy(o->GetComponents<engine::AudioSource>()[1]);
      return o;
    };
  });
  HoldCrane(0);
  h.Wait(1);
  EXPECT_TRUE(h.logs().Contains("Two AudioSource components are required."));
  auto* cube = engine::Object::FindObjectOfType<tower::Cube>();
  EXPECT_EQ(cube->hitsound, nullptr);
  EXPECT_EQ(cube->coolsound, nullptr);
  EXPECT_TRUE(cube->gameObject()->CompareTag("Dead"));
}

TEST(TowerJudging, OnlyTheNewestLandedOnCubesKeepTheirPhysics) {
  testing_support::AppHarness h;
  // Stake 50, having 0, warcheck 0: two loose landed-on cubes.
  tower::Winmanager& m = LoadF1(h, {50, 0, 0, 0, false});
  HoldCrane(0);
  BuildTo(h, m, 5);
  h.Frames(2);
  ASSERT_EQ(m.MaxObjects, 2);
  ASSERT_FALSE(m.GOver);
  // Cubes 1 and 2 are frozen; 3 and 4 are listed; 5, landed on by nothing, is loose too.
  ASSERT_EQ(m.deadObjects.size(), 2u);
  std::vector<engine::GameObject*> dead = engine::Object::FindGameObjectsWithTag("Dead");
  ASSERT_EQ(dead.size(), 5u);
  EXPECT_EQ(m.deadObjects[0], dead[2]);
  EXPECT_EQ(m.deadObjects[1], dead[3]);
  Bodies b = CountBodies();
  EXPECT_EQ(b.frozen, 2);
  EXPECT_EQ(b.loose, 3);
  EXPECT_EQ(dead[0]->GetComponent<engine::Rigidbody2D>(), nullptr);
  EXPECT_EQ(dead[1]->GetComponent<engine::Rigidbody2D>(), nullptr);
  // Frozen cubes stay where they stand, and objects not yet landed are not listed.
  engine::Vector3 at = dead[0]->transform().position();
  m.AddObject(engine::Object::Find("Base"));  // tagged "Cube"
  h.Wait(2);
  EXPECT_EQ(dead[0]->transform().position(), at);
  EXPECT_EQ(m.deadObjects.size(), 2u);
}

TEST(TowerJudging, EachLevelStepFiresOnceAsTheCountPassesIt) {
  testing_support::AppHarness h;
  tower::Winmanager& m = LoadF1(h, {}, [](tower::Winmanager& w) {
    w.Wincount = 12;
    w.level1 = 3;
    w.level2 = 6;
    w.level3 = 9;
    w.level4 = 20;
    w.level5 = 22;
  });
  HoldCrane(0);
  h.Frames(1);
  tower::FixedUpdateAnimation& crane = *m.fixedUpdateAnimation;
  const float start = crane.fixedAnimationSpeed;
  const float step = crane.speedupamount;
  const int32_t loose = m.MaxObjects;
  struct Expect {
    int landed;
    int speedUps;
    int extraLoose;
  };
  for (Expect e : {Expect{2, 0, 0}, Expect{3, 1, 0}, Expect{5, 1, 0}, Expect{6, 2, 0},
                   Expect{8, 2, 0}, Expect{9, 2, 1}, Expect{11, 2, 1}}) {
    SCOPED_TRACE(e.landed);
    BuildTo(h, m, e.landed);
    h.Wait(0.3);  // many frames at this count: a step fires only once
    EXPECT_NEAR(crane.fixedAnimationSpeed, start + step * static_cast<float>(e.speedUps), 1e-5f);
    EXPECT_EQ(m.MaxObjects, loose + e.extraLoose);
  }
}

TEST(TowerJudging, TheTargetCountWinsTwoSecondsLaterIfNothingMoves) {
  testing_support::AppHarness h;
  tower::Winmanager& m = LoadF1(h, {}, [](tower::Winmanager& w) { w.Wincount = 4; });
  hub::Mainish& hub = *hub::Mainish::instance;
  const int32_t gold = hub.ingamegold;
  HoldCrane(0);
  BuildTo(h, m, 4);
  EXPECT_TRUE(m.win);
  EXPECT_EQ(h.TextOf("Canvas/deadCountTMP"), "4");
  h.Wait(1.5);
  EXPECT_TRUE(m.check);  // still pending
  h.Wait(1);
  EXPECT_FALSE(m.check);
  EXPECT_FALSE(m.GOver);
  EXPECT_TRUE(h.IsShown("Canvas/winlogo"));
  EXPECT_TRUE(h.IsShown("Canvas/End"));
  EXPECT_FALSE(m.crane->activeSelf());
  EXPECT_EQ(hub.ingamegold, gold + 36);
  EXPECT_EQ(hub.ingamecheck.rfind("TowerG-win-20 - ", 0), 0u) << hub.ingamecheck;
}

TEST(TowerJudging, ASlideWhileTheWinIsPendingLosesAndTheWinDoesNothing) {
  testing_support::AppHarness h;
  tower::Winmanager& m = LoadF1(h, {}, [](tower::Winmanager& w) { w.Wincount = 4; });
  hub::Mainish& hub = *hub::Mainish::instance;
  const int32_t gold = hub.ingamegold;
  HoldCrane(0);
  BuildTo(h, m, 4);
  ASSERT_TRUE(m.win);
  h.Wait(1);
  ALooseCube()->SetVelocity({3, 0});  // a cube slides
  h.Frames(1);
  EXPECT_TRUE(m.GOver);
  EXPECT_TRUE(h.logs().Contains("Game Over! A dead object has moved."));
  h.Wait(3);
  EXPECT_TRUE(h.IsShown("Canvas/looslogo"));
  EXPECT_FALSE(h.IsShown("Canvas/winlogo"));
  EXPECT_EQ(hub.ingamegold, gold);
  EXPECT_EQ(hub.ingamecheck.rfind("TowerG-loos-4 - 20 - ", 0), 0u) << hub.ingamecheck;
}

TEST(TowerJudging, ASlideAfterTheWinChangesNothing) {
  testing_support::AppHarness h;
  tower::Winmanager& m = LoadF1(h, {}, [](tower::Winmanager& w) { w.Wincount = 3; });
  hub::Mainish& hub = *hub::Mainish::instance;
  const int32_t gold = hub.ingamegold;
  HoldCrane(0);
  BuildTo(h, m, 3);
  h.Wait(2.5);
  ASSERT_FALSE(m.check);
  const std::string audit = hub.ingamecheck;
  const int writes = h.Calls("UpdateRow player/data/");
  ALooseCube()->SetVelocity({3, 0});
  h.Wait(2);
  EXPECT_FALSE(m.GOver);
  EXPECT_TRUE(h.IsShown("Canvas/winlogo"));
  EXPECT_FALSE(h.IsShown("Canvas/looslogo"));
  EXPECT_EQ(hub.ingamecheck, audit);
  EXPECT_EQ(hub.ingamegold, gold + 36);
  EXPECT_EQ(h.Calls("UpdateRow player/data/"), writes);
}

TEST(TowerJudging, ACubeThatMissesTheTowerLosesOnTheGround) {
  testing_support::AppHarness h;
  tower::Winmanager& m = LoadF1(h);
  hub::Mainish& hub = *hub::Mainish::instance;
  HoldCrane(0);
  h.Wait(1);
  HoldCrane(2.5f);  // the trolley at the end of its run
  ASSERT_TRUE(DropWhenReady(h, m));
  h.Wait(2);
  EXPECT_TRUE(m.GOver);
  EXPECT_FALSE(m.canclick);
  EXPECT_FALSE(m.crane->activeSelf());
  EXPECT_TRUE(h.IsShown("Canvas/End"));
  EXPECT_TRUE(h.IsShown("Canvas/looslogo"));
  EXPECT_EQ(h.TextOf("Canvas/End/Again/Text"), "20");
  EXPECT_EQ(hub.ingamecheck.rfind("TowerG-loos-2 - 20 - ", 0), 0u) << hub.ingamecheck;
  EXPECT_EQ(h.logs().Count("Game Over! A dead object has moved."), 1);
  // The start and the result screen: two writes.
  EXPECT_EQ(h.Calls("UpdateRow player/data/"), 2);
}
