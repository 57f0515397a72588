// The free tower: the same drop and judging, three loose cubes, no tuning, no level steps and
// nothing booked or written.

#include <gtest/gtest.h>

#include "TowerFixture.h"
#include "engine/Object.h"
#include "engine/physics/Rigidbody2D.h"
#include "hub/HubScene.h"

using namespace tower_tests;

namespace {

void BuildTo(testing_support::SceneHarness& h, tower::Freetower& m, int n) {
  // Gives the first cube, already counted in clicks, time to land; for n = 3 the loop then drops
  // two more. A failed drop leaves only this helper, not the calling test.
  h.Wait(1);
  while (m.clicks < n) ASSERT_TRUE(DropWhenReady(h, m));
}

}  // namespace

TEST(FreeTower, AWonAndALostMatchBookAndWriteNothing) {
  for (bool won : {true, false}) {
    SCOPED_TRACE(won ? "won" : "lost");
    testing_support::AppHarness h;
    hub::Mainish& hub = hub_tests::OpenHub(h, [](records::Player& p) { p.gold = 100; });
    h.Click("Hub/Free/freetower");
    ASSERT_TRUE(h.WaitForScene("FreeTower", 2));
    h.Frames(2);
    // These values are taken once the free tower is open, so the comparisons at the end cover the
    // match alone and not the hub's own writes while opening.
    const int writes = h.Calls("UpdateRow player/data/");
    const std::string audit = hub.ingamecheck;
    const std::string tower = hub.ingametower;
    auto& m = *engine::Object::FindObjectOfType<tower::Freetower>();
    EXPECT_EQ(m.MaxObjects, 3);
    EXPECT_EQ(m.clicks, 1);
    HoldCrane(0);
    if (won) {
      BuildTo(h, m, m.Wincount);
      h.Wait(3);
      EXPECT_TRUE(h.IsShown("Canvas/DioamondEndscen/winlogo"));
      EXPECT_FALSE(h.IsShown("Canvas/DioamondEndscen/looslogo"));
      EXPECT_EQ(m.deadObjects.size(), 3u);
    } else {
      h.Wait(1);
      // The first cube was dropped with the crane at 0; a second one dropped at -2.5 loses the
      // match.
      HoldCrane(-2.5f);
      ASSERT_TRUE(DropWhenReady(h, m));
      h.Wait(2);
      EXPECT_TRUE(h.IsShown("Canvas/DioamondEndscen/looslogo"));
      EXPECT_FALSE(h.IsShown("Canvas/DioamondEndscen/winlogo"));
    }
    // Both outcomes must leave check false and the crane gone; GOver alone tells a loss from a
    // win.
    EXPECT_FALSE(m.check);
    EXPECT_EQ(m.GOver, !won);
    EXPECT_FALSE(m.crane->activeSelf());
    EXPECT_EQ(hub.ingamegold, 100);
    EXPECT_EQ(hub.ingamecheck, audit);
    EXPECT_EQ(hub.ingametower, tower);
    EXPECT_EQ(h.Calls("UpdateRow player/data/"), writes);
    h.Click("Canvas/DioamondEndscen/Back");
    EXPECT_TRUE(h.WaitForScene("Mainscen", 1));
  }
}

// Reaching Wincount sets win but does not settle the match: a disturbance before the end screen
// still turns it into a loss.
TEST(FreeTower, ASlideWhileTheWinIsPendingLoses) {
  testing_support::SceneHarness h(true);
  tower::Freetower& m = LoadFreeTower(h, [](tower::Freetower& f) { f.Wincount = 3; });
  HoldCrane(0);
  BuildTo(h, m, 3);
  ASSERT_TRUE(h.WaitFor([&] { return m.win; }, 2));
  h.Wait(1);
  // Throws the landed cubes upward one second after win was seen, while the result is still open.
  // Tagged objects without a Rigidbody2D are passed over.
  for (engine::GameObject* cube : engine::Object::FindGameObjectsWithTag("Dead"))
    if (auto* body = cube->GetComponent<engine::Rigidbody2D>()) body->SetVelocity({0, 4});
  h.Wait(2);
  EXPECT_TRUE(m.GOver);
  EXPECT_TRUE(h.IsShown("Canvas/DioamondEndscen/looslogo"));
  EXPECT_FALSE(h.IsShown("Canvas/DioamondEndscen/winlogo"));
}
