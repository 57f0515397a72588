// Bookings survive quitting: a staked stack game (stake 20, prize 36) won from 500 gold against a
// real corvex-server, then the app quits at once. Each sequence ends with the server's Player row
// after the next start of the app on the same data folder.

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <memory>
#include <random>

#include "engine/Object.h"
#include "engine/Time.h"
#include "engine/Widgets.h"
#include "hub/Mainish.h"
#include "hub/UnsentWrite.h"
#include "match/Stackmanager.h"
#include "platform/PreferencesStore.h"
#include "support/AppProcess.h"
#include "support/LocalServer.h"
#include "support/RealAppRun.h"
#include "support/TapPlayers.h"
#include "support/TempDir.h"
#include "support/WallPace.h"

using testing_support::LocalServer;
using testing_support::TempDir;

namespace {

// The same account is used by the app in this process and by the scripted second app, which is
// what makes the two sessions compete.
constexpr const char* kPhone = "09127654321";
constexpr const char* kPass = "long-enough-1";

using AppRun = testing_support::RealAppRun;

// The query has no WHERE clause, so it relies on a fresh server with one registered player. The
// result is text, hence the comparisons with strings such as "480".
std::string StoredGold(const LocalServer& server) {
  return server.Scalar("SELECT gold FROM player");
}

}  // namespace

TEST(KeptBookingServer, AWinBookedRightBeforeQuittingReachesTheServer) {
  struct Case {
    const char* sequence;
    bool serverDownAtTheWin;
    bool otherDeviceSignsInMeanwhile;
    const char* goldAfterRestart;
    const char* logLine;  // of the next start
  };
  const Case cases[] = {
      {"win write on its way when the app quits: the quit waits for its answer", false, false,
       "516", nullptr},
      {"win write fails (server down), quit, server back, next start sends the kept booking", true,
       false, "516", "Kept booking sent."},
      // The kept Player write went under the replaced session and is dropped; the kept result is
      // its ticket's, which stays payable after a sign-in elsewhere.
      {"kept booking of a session that another device has since replaced is dropped, its match "
       "result still paid",
       true, true, "516", "Kept booking dropped: the account was signed in on another device."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.sequence);
    LocalServer server{CORVEX_SERVER_BIN};
    ASSERT_TRUE(server.started());
    TempDir data;
    std::ofstream(data.File("corvex.toml")) << "service_url = \"" << server.url() << "\"\n";
    {
      AppRun app(data, 21);
      ASSERT_TRUE(app.Register(kPhone, kPass));
      server.Exec("UPDATE player SET gold = 500");
      hub::Mainish& hub = *hub::Mainish::instance;
      hub.Readfromsercer();
      ASSERT_TRUE(app.h.WaitForReal([&] { return hub.ingamegold == 500; }));
      ASSERT_TRUE(app.WaitUntilSettled());

      app.h.Click("Hub/G3/Play");
      // From the ticket on, the match's game time keeps to the wall clock's pace, also while
      // the test waits for the server: the server refuses a log longer than its ticket's age.
      const testing_support::WallPace pace;
      ASSERT_TRUE(app.h.WaitForReal([&] {
        pace.Hold();
        return app.h.runtime().activeScene() == "Stack";
      }));
      ASSERT_TRUE(app.h.WaitForReal([&] {
        pace.Hold();
        return StoredGold(server) == "480";
      }));
      ASSERT_TRUE(app.h.WaitForReal([&] {
        pace.Hold();
        return !net::GuardedPending();
      }));
      if (c.serverDownAtTheWin) server.Stop();
      auto* stack = engine::Object::FindObjectOfType<match::Stackmanager>();
      ASSERT_NE(stack, nullptr);
      // A steady player stacks every slab on the one below until the win is booked.
      ASSERT_TRUE(app.h.WaitForReal([&] {
        pace.Hold();
        return app.h.IsShown("HomeScreen/Play");
      }));
      app.h.Click("HomeScreen/Play");
      std::mt19937 hand(1);
      testing_support::PlayStackAsAPerson(app.h.driver(), {0.2, 0}, hand, [&] {
        pace.Hold();
        return stack->once;
      });
      ASSERT_FALSE(stack->once) << "the player finished the match";
      EXPECT_TRUE(platform::PlayerPrefs::HasKey(hub::UnsentWrite::kKey));
      engine::Application::Quit();
      ASSERT_TRUE(app.h.WaitForReal([&] { return app.h.runtime().ReadyToQuit(); }));
      if (!c.serverDownAtTheWin) {
        EXPECT_EQ(StoredGold(server), "516");
        EXPECT_FALSE(platform::PlayerPrefs::HasKey(hub::UnsentWrite::kKey));
      }
    }
    if (c.serverDownAtTheWin) {
      ASSERT_TRUE(server.Restart());
      EXPECT_EQ(StoredGold(server), "480");
    }
    if (c.otherDeviceSignsInMeanwhile) {
      TempDir otherData, scriptDir;
      std::string script = scriptDir.File("login.cvx");
      std::ofstream(script) << "frames 2\nload LoginScene\ntype Login/username " << kPhone
                            << "\ntype Login/pass1 " << kPass
                            << "\nclick Login/Login\nwait 3\nscene Mainscen\n";
      auto run = testing_support::RunAppScript(otherData.path().string(), server.url(), script);
      ASSERT_EQ(run.exitCode, 0) << run.output;
    }

    AppRun next(data, 22);
    ASSERT_TRUE(next.WaitForScene("Mainscen"));
    ASSERT_TRUE(next.WaitUntilSettled());
    // A kept result goes at the sign-in and is replayed before it is paid: that may take a
    // moment more (long in a sanitizer build), and the hub then reads the paid balance.
    next.h.WaitForReal([&] { return StoredGold(server) == c.goldAfterRestart; });
    next.h.WaitForReal(
        [&] { return hub::Mainish::instance->ingamegold == std::stoi(c.goldAfterRestart); });
    EXPECT_EQ(StoredGold(server), c.goldAfterRestart);
    EXPECT_EQ(hub::Mainish::instance->ingamegold, std::stoi(c.goldAfterRestart));
    if (c.logLine) {
      EXPECT_TRUE(next.h.logs().ContainsSubstring(c.logLine));
    }
    EXPECT_FALSE(platform::PlayerPrefs::HasKey(hub::UnsentWrite::kKey));
  }
}
