// The hub's copy of the Player row: read, write, its life across scenes, logout and quit.

#include <gtest/gtest.h>

#include "HubScene.h"
#include "engine/Time.h"
#include "engine/Widgets.h"
#include "hub/Startgamecointxt.h"
#include "net/CanvasMessageManager.h"
#include "net/GuardedOperation.h"
#include "platform/PreferencesStore.h"
#include "platform/System.h"
#include "platform/net/RemoteClient.h"

using hub::Mainish;
using hub_tests::BackToHub;
using hub_tests::OpenHub;
using testing_support::AppHarness;
using Mode = testing_support::FakeRemoteData::Mode;

TEST(HubRecord, AReadCopiesThePlayerRowUnpacksItsTextsAndTakesTheGamesitRowOfGameup) {
  AppHarness h;
  // The first field, 2, matches the gameup set below, so this is the row the read must pick; its
  // 115 and 50 come back as vercheck and warcheck.
  h.remote().Put("player/gamesit/", records::Gamesit{2, 115, 50, 0, ""});
  Mainish& hub = OpenHub(h, [](records::Player& p) {
    p.gold = 120;
    p.diamond = 4;
    p.totalDget = -2;
    p.totalGbuy = 300;
    p.totalGwin = 55;
    p.totalGloos = -70;
    p.totalMget = 10;
    // Parts are split at '/', each a stake, a '-' and three counters. 30 is not a stake that the
    // write packs, and the 00 part after it must still be read.
    p.tower = "10-5,2,3/30-9,9,9/00-4,1,1";
    // The second minus sign spoils the 20 part: c20 is expected to be 0 although its first number
    // is 1, while the 500 part is read in full.
    p.Stack = "500-2,1,1/20-1,-1,0";
    p.Game = "6,2,4";
    p.dunk = "1,1,0";
    p.inGame = "DunkG-inGame-20-2024-01-01 10:00:00";
    p.dmodel = "Pixel 7";
    p.gameup = 2;
  });
  EXPECT_EQ(hub.ingamegold, 120);
  EXPECT_EQ(hub.ingamediamond, 4);
  EXPECT_EQ(hub.ingametotalDget, -2);
  EXPECT_EQ(hub.ingametotalGbuy, 300);
  EXPECT_EQ(hub.ingametotalGwin, 55);
  EXPECT_EQ(hub.ingametotalGloos, -70);
  EXPECT_EQ(hub.ingametotalMget, 10);
  EXPECT_EQ(hub.ingamecheck, "DunkG-inGame-20-2024-01-01 10:00:00");
  EXPECT_EQ(hub.dmodelinfo, "Pixel 7");
  EXPECT_EQ((std::array{hub.s10, hub.s10w, hub.s10l, hub.s00, hub.s00w, hub.s00l}),
            (std::array{5, 2, 3, 4, 1, 1}));
  EXPECT_EQ((std::array{hub.c500, hub.c500w, hub.c500l, hub.c20}), (std::array{2, 1, 1, 0}));
  EXPECT_EQ((std::array{hub.KD, hub.KDW, hub.KDL, hub.ka, hub.kaw, hub.kal}),
            (std::array{6, 2, 4, 1, 1, 0}));
  EXPECT_EQ(hub.vercheck, 115);
  EXPECT_EQ(hub.warcheck, 50);
  EXPECT_EQ(h.TextOf("Hub/canvasgold"), "120");
  EXPECT_EQ(h.TextOf("Hub/canvasdiamond"), "4");
  EXPECT_EQ(h.TextOf("freetower/FreeT"), "8");
  EXPECT_EQ(h.TextOf("Hub/ingamename"), hub_tests::kUser);
  EXPECT_TRUE(platform::Remote().diagnosticLogging());
  EXPECT_TRUE(platform::System::keepScreenAwake());

  // A gold-king text with a part that is not a number: counters up to it are read, the rest kept.
  hub.KDL = 9;
  auto row = h.remote().Get<records::Player>("player/data/", h.remote().CurrentUserId());
  row.Game = "4,x,1";
  h.remote().Put("player/data/", row);
  hub.Readfromsercer();
  h.Frames(3);
  // KDW held 2 from the first read, so 0 shows that the bad part clears its own counter. KDL was
  // set to 9 by hand to tell a kept value from both the old 4 and the 1 in the text.
  EXPECT_EQ((std::array{hub.KD, hub.KDW, hub.KDL}), (std::array{4, 0, 9}));
  EXPECT_TRUE(h.logs().Contains("bad KD data"));
}

TEST(HubRecord, AWriteSendsTheWholeRowWithPackedTextsAndGameupOne) {
  AppHarness h;
  Mainish& hub = OpenHub(h, [](records::Player& p) {
    p.gameup = 3;
    p.dmodel = "Pixel 7";
    p.totalGbuy = 40;
  });
  hub.ingamegold = 33;
  // Each stake packs its three counters in order, so s20 = 2 and s20l = 2 become "20-2,0,2" in
  // tower, and c00 = 1 becomes "00-1,0,0" in Stack.
  hub.s20 = 2;
  hub.s20l = 2;
  hub.c00 = 1;
  hub.KD = 1;
  hub.KDL = 1;
  hub.ka = 2;
  hub.ingamecheck = "StackG-inGame-20-2024-01-01 10:00:00";
  hub.Updateserver();
  h.Frames(2);
  EXPECT_TRUE(h.logs().Contains("Update done!"));
  EXPECT_TRUE(hub.mainupdatedone);
  auto p = h.remote().Get<records::Player>("player/data/", h.remote().CurrentUserId());
  EXPECT_EQ(p.name, hub_tests::kUser);
  EXPECT_EQ(p.gold, 33);
  // The row was read with gameup 3, yet the write sends 1 whatever was read.
  EXPECT_EQ(p.gameup, 1);
  // Never touched after the read: the write replaces the whole row, so a field the hub failed to
  // carry over would be lost here.
  EXPECT_EQ(p.totalGbuy, 40);
  EXPECT_EQ(p.tower, "10-0,0,0/20-2,0,2/50-0,0,0/100-0,0,0/200-0,0,0/500-0,0,0/00-0,0,0");
  EXPECT_EQ(p.Stack, "10-0,0,0/20-0,0,0/50-0,0,0/100-0,0,0/200-0,0,0/500-0,0,0/00-1,0,0");
  EXPECT_EQ(p.Game, "1,0,1");
  EXPECT_EQ(p.dunk, "2,0,0");
  EXPECT_EQ(p.inGame, "StackG-inGame-20-2024-01-01 10:00:00");
  EXPECT_EQ(p.dmodel, "Pixel 7");

  h.remote().SetMode("UpdateRow player/data/", Mode::Fail);
  // The first write left this true, so it is cleared to show that a failed write does not set it.
  hub.mainupdatedone = false;
  hub.Updateserver();
  h.Frames(2);
  EXPECT_TRUE(h.logs().Contains("Update failed!"));
  EXPECT_FALSE(hub.mainupdatedone);
}

TEST(HubRecord, TheReducedWriteSendsStackGameAndDmodelEmpty) {
  AppHarness h;
  // The row starts with a dmodel so that an empty one afterwards can only come from the write.
  Mainish& hub = OpenHub(h, [](records::Player& p) { p.dmodel = "Pixel 7"; });
  hub.Rewritereg();
  h.Frames(2);
  EXPECT_TRUE(h.logs().Contains(" Player Update done!"));
  auto p = h.remote().Get<records::Player>("player/data/", h.remote().CurrentUserId());
  EXPECT_EQ(p.Stack, "");
  EXPECT_EQ(p.Game, "");
  EXPECT_EQ(p.dmodel, "");
  EXPECT_EQ(p.tower, "10-0,0,0/20-0,0,0/50-0,0,0/100-0,0,0/200-0,0,0/500-0,0,0/00-0,0,0");
}

TEST(HubRecord, TheReducedWriteCoversTheScreenOnlyWhileItIsOnItsWay) {
  struct Case {
    Mode mode;
    const char* logged;
  };
  for (const Case& c :
       {Case{Mode::Answer, " Player Update done!"}, Case{Mode::Fail, "Update failed!"},
        Case{Mode::Unreachable, "Update failed!"}, Case{Mode::Refuse, "Update failed!"}}) {
    SCOPED_TRACE(static_cast<int>(c.mode));
    // A fresh harness for each mode keeps one case's log lines from satisfying the next, since
    // three of them expect the same text.
    AppHarness h;
    Mainish& hub = OpenHub(h);
    net::CanvasMessageManager* canvas = net::CanvasMessageManager::Instance;
    h.remote().SetMode("UpdateRow player/data/", c.mode);
    hub.Rewritereg();
    // Checked before any frame runs: the cover and the pending mark must be up as soon as
    // Rewritereg returns. Two frames later both must be gone, whether the write was answered or
    // not, or the player would stay locked out.
    EXPECT_TRUE(canvas->messageShowing());
    EXPECT_TRUE(net::GuardedPending());
    h.Frames(2);
    EXPECT_TRUE(h.logs().Contains(c.logged));
    EXPECT_FALSE(canvas->messageShowing());
    EXPECT_FALSE(net::GuardedPending());
  }
}

TEST(HubRecord, WithoutAPlayerRowTheReadLogsNoResultsAndStops) {
  AppHarness h;
  int32_t id = h.SignIn(hub_tests::kUser, hub_tests::kPass);
  // Removed after sign-in but before the scene loads, so the user is known and only the row is
  // absent.
  h.remote().Remove("player/data/", id);
  h.Load("Mainscen");
  h.Frames(3);
  EXPECT_TRUE(h.logs().Contains("No results!"));
  // The gamesit row is chosen by the player row's gameup, so no request for it may go out once the
  // player read comes back empty.
  EXPECT_EQ(h.Calls("ReadRows player/gamesit/"), 0);
  EXPECT_EQ(hub::Mainish::instance->ingamegold, 0);
}

TEST(HubRecord, TheHubStaysReachableAcrossGameScenesAndReadsAgainOnReturn) {
  AppHarness h;
  Mainish& hub = OpenHub(h, [](records::Player& p) { p.gold = 500; });
  h.Click("Hub/Up");
  h.Click("Hub/Up");  // stake 100
  h.Click("Hub/G1/Play");
  ASSERT_EQ(h.runtime().activeScene(), "Dunk");
  EXPECT_EQ(Mainish::instance, &hub);
  EXPECT_EQ(hub.gamestartcoin, 100);
  // The stake leaves the local balance as the game starts: 500 - 100 = 400.
  EXPECT_EQ(hub.ingamegold, 400);
  EXPECT_FALSE(h.IsShown("Hub/canvasgold"));  // its screen is put away while a game runs
  // Counted before going back, so that the one extra read can only belong to the return.
  int reads = h.Calls("ReadRows player/data/");

  BackToHub(h);
  EXPECT_EQ(Mainish::instance, &hub);
  EXPECT_TRUE(h.IsShown("Hub/canvasgold"));
  EXPECT_EQ(h.Calls("ReadRows player/data/"), reads + 1);
  EXPECT_EQ(hub.ingamegold, 400);  // the server's value: the game's manager wrote the stake taken
  EXPECT_EQ(hub.gamestartcoin, 100);
  // The instance pointer alone could not reveal a second hub left behind by loading the scene
  // again, so the live objects are counted. Empty slots and destroyed objects are passed over.
  int hubs = 0;
  for (auto& o : h.runtime().objects())
    if (o && !o->destroyed() && o->GetComponent<Mainish>()) ++hubs;
  EXPECT_EQ(hubs, 1);
}

TEST(HubRecord, TheScreenButtonsLoadTheirScenes) {
  struct Case {
    const char *button, *scene;
  } cases[] = {{"Hub/Leaderboard", "Leaderscene"},
               {"Hub/GameHistory", "Gamehistory"},
               {"Hub/PurchaseHistory", "purchasehistory"}};
  for (const Case& c : cases) {
    // Each click leaves the hub scene, so the next button needs a hub of its own.
    AppHarness h;
    OpenHub(h);
    h.Click(c.button);
    EXPECT_EQ(h.runtime().activeScene(), c.scene);
  }
}

TEST(HubRecord, GameinfosHidesItsPanelForHalfASecond) {
  AppHarness h;
  OpenHub(h);
  h.Click("Hub/Info");
  EXPECT_FALSE(h.IsShown("Hub/gameinfos"));
  // 0.4 s falls short of the half second; the further 0.15 s makes 0.55 s, just past it.
  h.Wait(0.4);
  EXPECT_FALSE(h.IsShown("Hub/gameinfos"));
  h.Wait(0.15);
  EXPECT_TRUE(h.IsShown("Hub/gameinfos"));
}

TEST(HubRecord, LogoutForgetsTheCredentialsQuittingKeepsThem) {
  for (bool logout : {true, false}) {
    SCOPED_TRACE(logout ? "logout" : "quit");
    AppHarness h;
    // Saved up front, since otherwise the keys would be absent in both cases and the quit case
    // could not show that they are kept.
    h.SaveCredentials(hub_tests::kUser, hub_tests::kPass);
    OpenHub(h);
    h.Click("Hub/SettingsOpen");
    h.Click(logout ? "Settings/Logout" : "Settings/Quit");
    // Both buttons end the remote session and ask the application to quit; they differ only in
    // what happens to the saved keys.
    EXPECT_EQ(h.Calls("Logout"), 1);
    EXPECT_EQ(h.remote().CurrentUserId(), 0);
    EXPECT_TRUE(engine::Application::quitRequested());
    EXPECT_EQ(platform::PlayerPrefs::HasKey("Usernames"), !logout);
    EXPECT_EQ(platform::PlayerPrefs::HasKey("Pass1s"), !logout);
  }
}

TEST(Startgamecointxt, OneCharacterGets36AnythingLonger12AndWrappingStartsAfterFour) {
  // Length counts characters, not bytes: the last case is a single digit that takes two bytes in
  // UTF-8 and still gets 36. The empty text is sized like one character, and five characters wrap
  // where three do not.
  struct Case {
    const char* text;
    int size;
    bool wrap;
  } cases[] = {{"7", 36, false},   {"", 36, false},     {"20", 12, false},
               {"500", 12, false}, {"12345", 12, true}, {"۵", 36, false}};
  for (const Case& c : cases) {
    testing_support::SceneHarness h;
    engine::GameObject* label = engine::GameObject::CreateUI("Stake", nullptr, {0, 0}, {200, 100});
    auto* text = label->AddComponent<engine::Text>();
    text->text = c.text;
    // Turned on first so that the last check proves the component switches it off; best fit would
    // otherwise choose the size in place of fontSize.
    text->resizeTextForBestFit = true;
    label->AddComponent<hub::Startgamecointxt>();
    h.Frames(3);
    EXPECT_EQ(text->fontSize, c.size) << c.text;
    EXPECT_EQ(text->wordWrap, c.wrap) << c.text;
    EXPECT_FALSE(text->resizeTextForBestFit);
  }
}
