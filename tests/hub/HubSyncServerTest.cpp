// The hub's record against a real corvex-server: a write that is due while the server is down
// waits with its flag raised and goes out once the connection watch finds the server again;
// a second app signed in with the same account stops the first one's writes.

#include <gtest/gtest.h>

#include <fstream>

#include "accounts/Sessionid.h"
#include "hub/Mainish.h"
#include "net/CanvasMessageManager.h"
#include "net/Connectiontry.h"
#include "platform/Settings.h"
#include "platform/net/HttpRemoteData.h"
#include "platform/net/RemoteClient.h"
#include "support/AppHarness.h"
#include "support/AppProcess.h"
#include "support/LocalServer.h"
#include "support/TempDir.h"

using hub::Mainish;
using net::CanvasMessageManager;
using net::Connectiontry;

namespace {

constexpr const char* kUser = "09125550001";
constexpr const char* kPass = "secret-9";

// The app in this process, against the server, signed in through its own start page.
class SignedInApp {
 public:
  explicit SignedInApp(testing_support::LocalServer& server) : server_(server) {
    platform::AppSettings().Set("probe_url", server.url() + "/v1/health");
    platform::SetRemote(std::make_unique<platform::HttpRemoteData>(server.ClientSettings()));
    bool registered = false, done = false;
    platform::Remote().Register(kUser, kPass, [&](bool ok) { registered = ok, done = true; });
    EXPECT_TRUE(h.WaitForReal([&] { return done; }));
    EXPECT_TRUE(registered);
    testing_support::AppHarness::SaveCredentials(kUser, kPass);
    h.Load("Introscene");
    EXPECT_TRUE(h.WaitForReal([&] { return h.runtime().activeScene() == "Mainscen"; }));
    // The hub's first read ends with the busy message hidden.
    EXPECT_TRUE(h.WaitForReal([&] { return !CanvasMessageManager::Instance->messageShowing(); }));
  }
  Mainish& hub() { return *Mainish::instance; }
  std::string StoredGold() { return Stored("gold"); }
  /// A column of the player's stored row.
  std::string Stored(const std::string& column) {
    return server_.Scalar("SELECT p." + column +
                          " FROM player p JOIN users u ON u.id = p.user_id WHERE u.username = '" +
                          std::string(kUser) + "'");
  }
  testing_support::SceneHarness h{true};

 private:
  testing_support::LocalServer& server_;
};

}  // namespace

TEST(HubSyncServer, AWriteDueWhileTheServerIsDownGoesOutOnceItIsBack) {
  testing_support::LocalServer server(CORVEX_SERVER_BIN);
  ASSERT_TRUE(server.started());
  SignedInApp app(server);
  Connectiontry* watch = Connectiontry::instance;

  server.Stop();
  // The audit line is the app's to write; gold is the server's own (a write cannot move it).
  app.hub().ingamecheck = "DunkG-inGame-77";
  app.hub().ingamegold = 77;
  app.hub().Updateserver();
  ASSERT_TRUE(app.h.WaitForReal(
      [&] { return app.h.runtime().clock().frameCount > 0 && watch->playerupdatef; }));
  app.h.WaitForReal([] { return false; }, 0.5);  // the failed session read has come back
  EXPECT_TRUE(watch->playerupdatef);
  EXPECT_TRUE(CanvasMessageManager::Instance->messageShowing());

  // 15 s later the busy message offers to try again; with the server still down that fails.
  app.h.Wait(15.5);
  app.h.Click("OverlayCanvas/Message/Tryagain");
  ASSERT_TRUE(app.h.WaitForReal([&] { return !watch->IsConnected(); }));
  EXPECT_TRUE(watch->playerupdatef);

  ASSERT_TRUE(server.Restart());
  app.h.Click("OverlayCanvas/Message/Tryagain");  // it stays offered while the message shows
  ASSERT_TRUE(app.h.WaitForReal([&] { return watch->IsConnected(); }));
  app.h.Wait(5.5);  // the re-run follows a good probe after 5 s
  ASSERT_TRUE(app.h.WaitForReal([&] { return !watch->playerupdatef; }));
  EXPECT_EQ(app.Stored("\"inGame\""), "DunkG-inGame-77");
  EXPECT_EQ(app.StoredGold(), "0");
  EXPECT_EQ(app.hub().ingamegold, 0);  // the write's answer brings the server's balance
  EXPECT_FALSE(CanvasMessageManager::Instance->messageShowing());
}

TEST(HubSyncServer, ASecondAppWithTheSameAccountStopsTheFirstOnesWrites) {
  testing_support::LocalServer server(CORVEX_SERVER_BIN);
  ASSERT_TRUE(server.started());
  SignedInApp app(server);

  testing_support::TempDir otherData;
  testing_support::TempDir scriptDir;
  std::string script = scriptDir.File("login.cvx");
  std::ofstream(script) << "frames 2\nload LoginScene\ntype Login/username " << kUser
                        << "\ntype Login/pass1 " << kPass
                        << "\nclick Login/Login\nwait 3\nscene Mainscen\n";
  auto run = testing_support::RunAppScript(otherData.path().string(), server.url(), script, 99);
  ASSERT_EQ(run.exitCode, 0) << run.output;

  app.hub().ingamegold = 500;
  app.hub().Updateserver();
  ASSERT_TRUE(app.h.WaitForReal([] {
    auto* holder = accounts::Sessionid::Instance;
    return holder->Samesession->activeInHierarchy();
  }));
  EXPECT_EQ(platform::Remote().CurrentUserId(), 0);
  app.h.WaitForReal([] { return false; }, 0.3);
  EXPECT_EQ(app.StoredGold(), "0");
}
