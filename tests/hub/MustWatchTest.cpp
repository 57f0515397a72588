// The king dunk opened by rewarded advertisements: the requirement, the panel and the launch.

#include <gtest/gtest.h>

#include <optional>

#include "HubScene.h"
#include "platform/PreferencesStore.h"
#include "platform/RewardedAds.h"

using hub::Mainish;
using hub_tests::BackToHub;
using hub_tests::OpenHub;
using testing_support::AppHarness;

// savedmustwatch is the preference raised to at least 2, so a missing value and a saved 0 both
// give 2. finalmustwatch is the larger of that and the first counter plus one: a saved 3 with
// "4,1,3" gives 5, while a saved 2 with "1,1,0" stays at 2.
TEST(MustWatch, TheRequirementComesFromThePreferenceAndTheAdvertisementGamesPlayed) {
  struct Case {
    std::optional<int32_t> saved;  // "MustWatch" in the preferences
    const char* dunk;              // the Player row's advertisement-king counters
    int32_t savedmustwatch, finalmustwatch;
    const char* logLine;
    bool bad;
  } cases[] = {
      {std::nullopt, "0,0,0", 2, 2, "No MustWatch value found. Returning default (0).", false},
      {0, "0,0,0", 2, 2, "MustWatch loaded: 0", false},
      {5, "0,0,0", 5, 5, "MustWatch loaded: 5", false},
      {3, "4,1,3", 3, 5, "MustWatch loaded: 3", false},  // one more than the games played
      {2, "1,1,0", 2, 2, "MustWatch loaded: 2", false},
      {7, "x,0,0", 7, 7, "MustWatch loaded: 7", true},  // unreadable: the saved value, at least 1
      {std::nullopt, "", 2, 2, "No MustWatch value found. Returning default (0).", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.logLine) + " / " + c.dunk);
    AppHarness h;
    // Saved before the hub opens, because the hub loads the preference during its opening.
    if (c.saved) platform::PlayerPrefs::SetInt("MustWatch", *c.saved);
    Mainish& hub = OpenHub(h, [&](records::Player& p) { p.dunk = c.dunk; });
    EXPECT_TRUE(h.logs().Contains(c.logLine));
    EXPECT_EQ(hub.savedmustwatch, c.savedmustwatch);
    EXPECT_EQ(hub.finalmustwatch, c.finalmustwatch);
    EXPECT_EQ(h.logs().Contains("bad KD data"), c.bad);
    if (c.bad) {
      // An unreadable row leaves all the counters at zero instead of keeping the parts that could
      // be parsed, and the requirement then rests on the preference alone.
      EXPECT_EQ(hub.ka + hub.kaw + hub.kal, 0);
    }
  }
}

// The panel keeps the requirement between 2 and 10. Eight games played give 9 and nine give 10,
// while forty would give 41 and are cut to 10.
TEST(MustWatch, ThePanelBoundsTheRequirementAndShowsWhatWasWatched) {
  struct Case {
    const char* dunk;
    const char* shown;
  } cases[] = {{"0,0,0", "2"}, {"5,2,3", "6"}, {"8,0,8", "9"}, {"9,0,9", "10"}, {"40,0,40", "10"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.dunk);
    AppHarness h;
    Mainish& hub = OpenHub(h, [&](records::Player& p) { p.dunk = c.dunk; });
    h.Click("Hub/G4/Ads");
    h.Frames(1);
    EXPECT_EQ(h.TextOf("Kingadplay/mustwhatch"), c.shown);
    EXPECT_EQ(h.TextOf("Kingadplay/watchadtxt"), "0");
    // The shown text and mustwatch must be the same number, since the player acts on the text.
    EXPECT_EQ(std::to_string(hub.mustwatch), c.shown);
  }
  AppHarness h;
  Mainish& hub = OpenHub(h);
  // Opening the hub gives at least 2, so the lower bound of the panel can only be reached by
  // forcing the field to 0.
  hub.finalmustwatch = 0;
  h.Click("Hub/G4/Ads");
  EXPECT_EQ(hub.finalmustwatch, 2);
}

TEST(MustWatch, WatchingEnoughAdvertisementsOpensTheKingDunkAndSavesTheRequirement) {
  AppHarness h;
  Mainish& hub = OpenHub(h, [](records::Player& p) { p.dunk = "2,1,1"; });  // requirement 3
  h.Click("Hub/G4/Ads");
  h.Frames(2);  // the controller starts and its advertisement loads
  EXPECT_TRUE(h.IsShown("Kingadplay/Ads/AdReady"));
  for (int watched = 1; watched <= 2; ++watched) {
    h.Click("Kingadplay/Watch");
    h.Frames(2);
    EXPECT_EQ(hub.watchad, watched);
    h.Click("Kingadplay/Play");  // still short of the requirement: nothing happens
    EXPECT_EQ(h.runtime().activeScene(), "Mainscen");
  }
  EXPECT_EQ(h.logs().Count("Rewarded ad recorded an impression."), 2);
  h.Click("Kingadplay/Watch");
  h.Frames(2);
  EXPECT_EQ(h.TextOf("Kingadplay/watchadtxt"), "3");
  h.Click("Kingadplay/Play");
  EXPECT_TRUE(h.WaitForScene("KINGDUNK", 1));  // once the game's ticket is in
  EXPECT_TRUE(hub.kingad);
  EXPECT_EQ(platform::PlayerPrefs::GetInt("MustWatch"), 3);
  EXPECT_TRUE(h.logs().Contains("MustWatch saved: 3"));
  EXPECT_EQ(platform::Ads().unitId(), "corvex-dev-rewarded");

  // A king dunk paid with gold right after it counts as a gold game.
  BackToHub(h);
  records::Player row = h.remote().Get<records::Player>("player/data/", h.remote().CurrentUserId());
  row.gold = 5;  // the server's balance, which the ticket takes the price from
  h.remote().Put("player/data/", row);
  hub.ingamegold = 5;
  h.Click("Hub/G4/Play");
  EXPECT_TRUE(h.WaitForScene("KINGDUNK", 1));
  EXPECT_FALSE(hub.kingad);
  EXPECT_EQ(hub.watchad, 3);  // the launch does not reset it
}

// Play asks for exactly the required count: 3 watched against a requirement of 2 does not launch,
// and nothing is saved.
TEST(MustWatch, MoreAdvertisementsThanRequiredDoNotOpenTheGame) {
  AppHarness h;
  Mainish& hub = OpenHub(h);  // requirement 2
  h.Click("Hub/G4/Ads");
  hub.watchad = 3;
  h.Click("Kingadplay/Play");
  EXPECT_EQ(h.runtime().activeScene(), "Mainscen");
  EXPECT_FALSE(platform::PlayerPrefs::HasKey("MustWatch"));
}

TEST(MustWatch, AnAdvertisementThatIsNotLoadedIsNotShown) {
  AppHarness h;
  Mainish& hub = OpenHub(h);
  // Has to be switched off before the panel opens, because the panel's controller asks for its
  // first advertisement as it starts.
  platform::Ads().SetFill(false);
  h.Click("Hub/G4/Ads");
  h.Frames(2);
  EXPECT_TRUE(h.IsShown("Kingadplay/Ads/AdFailed"));
  h.Click("Kingadplay/Watch");
  h.Frames(2);
  EXPECT_TRUE(h.logs().Contains("Rewarded ad is not ready yet."));
  // A refused show earns nothing: the count rises only for an advertisement that was really shown.
  EXPECT_EQ(hub.watchad, 0);

  platform::Ads().SetFill(true);
  h.Click("Kingadplay/Watch");  // not ready yet either, but it loads again
  h.Frames(2);
  // One refusal with the fill off and one with it on. The second click only triggered the load, so
  // a further click is needed to watch.
  EXPECT_EQ(h.logs().Count("Rewarded ad is not ready yet."), 2);
  EXPECT_TRUE(h.IsShown("Kingadplay/Ads/AdReady"));
  h.Click("Kingadplay/Watch");
  h.Frames(2);
  EXPECT_EQ(hub.watchad, 1);
}
