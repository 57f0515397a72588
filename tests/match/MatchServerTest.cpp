// A staked game against a real corvex-server: started, won and written; the server's Player row
// and the phone's daily score show it.

#include <gtest/gtest.h>

#include <fstream>
#include <random>
#include <regex>

#include "accounts/Sessionid.h"
#include "engine/Object.h"
#include "engine/Widgets.h"
#include "hub/Mainish.h"
#include "match/Stackmanager.h"
#include "net/GuardedOperation.h"
#include "platform/PreferencesStore.h"
#include "shell/AppSetup.h"
#include "support/LocalServer.h"
#include "support/SceneHarness.h"
#include "support/TapPlayers.h"
#include "support/TempDir.h"
#include "support/WallPace.h"

using testing_support::LocalServer;

TEST(MatchServer, AStakedStackGameIsStartedWonAndWrittenToThePlayersRow) {
  LocalServer server{CORVEX_SERVER_BIN};
  ASSERT_TRUE(server.started());
  testing_support::TempDir data;
  std::ofstream(data.File("corvex.toml")) << "service_url = \"" << server.url() << "\"\n";
  testing_support::SceneHarness h;
  shell::SetUpApp({data.path().string(), 21});
  h.Load("Introscene");

  // A new player, given 500 gold by the operator, at stake 50.
  ASSERT_TRUE(h.WaitForReal([&] { return h.runtime().activeScene() == "Register"; }));
  h.Type("Register/username", "09127654321");
  h.Type("Register/pass1", "long-enough-1");
  h.Type("Register/pass2", "long-enough-1");
  h.Click("Register/Submit");
  ASSERT_TRUE(h.WaitForReal([&] { return h.runtime().activeScene() == "Mainscen"; }));
  ASSERT_TRUE(h.WaitForReal([] { return accounts::Sessionid::Instance->idok; }));
  server.Exec("UPDATE player SET gold = 500");
  hub::Mainish& hub = *hub::Mainish::instance;
  hub.Readfromsercer();
  ASSERT_TRUE(h.WaitForReal([&] { return hub.ingamegold == 500; }));
  ASSERT_TRUE(h.WaitForReal([] { return !net::GuardedPending(); }));  // the Gamesit row too
  h.Click("Hub/Up");
  ASSERT_EQ(hub.gamestartcoin, 50);
  const std::string prefsFile = platform::PlayerPrefs::Store().path();
  const int32_t dailyBefore = platform::PlayerPrefs::GetInt("DailyScore");

  h.Click("Hub/G3/Play");  // the match opens once the server has given its ticket
  ASSERT_TRUE(h.WaitForReal([&] { return h.runtime().activeScene() == "Stack"; }));
  auto inGame = [&] { return server.Scalar("SELECT \"inGame\" FROM player"); };
  ASSERT_TRUE(h.WaitForReal([&] { return inGame().rfind("StackG-inGame-50 - ", 0) == 0; }))
      << inGame();
  EXPECT_EQ(server.Scalar("SELECT gold || '|' || totalGloos || '|' || \"Stack\" FROM player"),
            "450|-50|10-0,0,0/20-0,0,0/50-1,0,1/100-0,0,0/200-0,0,0/500-0,0,0/00-0,0,0");

  // A steady player stacks every slab on the one below until the score reaches the target.
  auto* stack = engine::Object::FindObjectOfType<match::Stackmanager>();
  ASSERT_NE(stack, nullptr);
  h.Click("HomeScreen/Play");
  std::mt19937 hand(1);
  const testing_support::WallPace pace;
  testing_support::PlayStackAsAPerson(h.driver(), {0.2, 0}, hand, [&] {
    pace.Hold();
    return stack->once;
  });
  ASSERT_TRUE(h.WaitForReal([&] { return inGame().rfind("StackG-win-50 - ", 0) == 0; }))
      << inGame();
  EXPECT_TRUE(std::regex_match(
      inGame(), std::regex(R"(StackG-win-50 - \d{4}-\d{2}-\d{2} \d{2}:\d{2}:\d{2})")))
      << inGame();
  // The prize is booked once the server has replayed the match's log.
  ASSERT_TRUE(h.WaitForReal([&] { return server.Scalar("SELECT gold FROM player") != "450"; }));
  EXPECT_EQ(
      server.Scalar("SELECT gold || '|' || totalGwin || '|' || totalGloos || '|' || \"Stack\" "
                    "FROM player"),
      "540|40|0|10-0,0,0/20-0,0,0/50-1,1,0/100-0,0,0/200-0,0,0/500-0,0,0/00-0,0,0");
  EXPECT_TRUE(h.logs().Contains("Update done!"));

  // The daily score grew by the prize, in the preferences file the next run reads.
  platform::PreferencesStore saved;
  saved.Open(prefsFile);
  EXPECT_EQ(saved.GetInt("DailyScore"), dailyBefore + 90);
}
