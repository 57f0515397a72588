// The hub's tower buttons open the tower scenes with their game in them.

#include <gtest/gtest.h>

#include "TowerFixture.h"
#include "engine/Object.h"
#include "hub/HubScene.h"

using namespace tower_tests;

// Each case opens a fresh hub, follows one button path and waits for the scene it should lead to.
// The pieces common to both towers are checked first, then the manager that belongs to the scene.
TEST(TowerLaunch, TheHubsButtonsOpenTheStakedDiamondAndFreeTowers) {
  struct Case {
    const char* name;
    // Clicked in order: the diamond game takes two steps, since its Play button is in the panel
    // that the first button names.
    std::vector<const char*> clicks;
    const char* scene;
    bool diamond;
  };
  const Case cases[] = {
      {"staked", {"Hub/G2/Play"}, "F1", false},
      {"one diamond", {"Hub/G2/Diamond", "towerdiamondinfo/Play"}, "F1", true},
      {"free", {"Free/freetower"}, "FreeTower", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    testing_support::AppHarness h;
    hub_tests::OpenHub(h, [](records::Player& p) {
      p.gold = 100;
      p.diamond = 5;
    });
    for (const char* path : c.clicks) h.Click(path);
    ASSERT_TRUE(h.WaitForScene(c.scene, 2));
    h.Frames(3);
    EXPECT_TRUE(h.IsShown("crane/Trolley/spawnpos/buildingshow"));
    EXPECT_TRUE(h.IsShown("Canvas/deadCountTMP"));
    EXPECT_TRUE(h.IsShown("Canvas/Back"));
    EXPECT_EQ(h.Find("Canvas/Title"), nullptr);  // no placeholder
    EXPECT_NE(h.Find("Ground"), nullptr);
    // The base carries the "Cube" tag too, and nothing has landed yet to be retagged "Dead", so
    // one waiting cube makes two.
    EXPECT_EQ(engine::Object::FindGameObjectsWithTag("Cube").size(), 2u);  // base, first cube
    // F1 serves both the staked and the diamond game, so only the manager's flag tells those two
    // apart.
    if (std::string(c.scene) == "F1") {
      auto* m = engine::Object::FindObjectOfType<tower::Winmanager>();
      ASSERT_NE(m, nullptr);
      EXPECT_EQ(m->isdiamondgame, c.diamond);
      EXPECT_EQ(m->clicks, 1);
    } else {
      EXPECT_NE(engine::Object::FindObjectOfType<tower::Freetower>(), nullptr);
    }
  }
}
