// The start flow against a real corvex-server: register, start the app again, log in by itself.

#include <gtest/gtest.h>

#include <fstream>

#include "accounts/Sessionid.h"
#include "engine/Widgets.h"
#include "hub/Mainish.h"
#include "platform/System.h"
#include "support/LocalServer.h"
#include "support/RealAppRun.h"
#include "support/TempDir.h"

using accounts::Sessionid;
using testing_support::LocalServer;

namespace {

constexpr const char* kPhone = "09121234567";
constexpr const char* kPass = "long-enough-1";

using AppRun = testing_support::RealAppRun;

}  // namespace

TEST(StartFlowServer, RegisterThenRestartLogsInByItselfAndTheServerHoldsThisRunsSessionNumber) {
  LocalServer server{CORVEX_SERVER_BIN};
  ASSERT_TRUE(server.started());
  testing_support::TempDir data;
  // The stream is a temporary that closes at the end of this statement, so the file is complete
  // before the app starts and reads the server's address from it.
  std::ofstream(data.File("corvex.toml")) << "service_url = \"" << server.url() << "\"\n";
  const std::string sidOnServer =
      std::string("SELECT sid FROM sessionid JOIN users ON users.id = sessionid.user_id ") +
      "WHERE users.username = '" + kPhone + "'";

  // Declared outside the block because it must outlive the first run, to be compared with the
  // second run's number.
  int32_t firstSid = 0;
  {
    AppRun app(data, 11);
    ASSERT_TRUE(app.WaitForScene("Register"));
    app.h.Type("Register/username", kPhone);
    app.h.Type("Register/pass1", kPass);
    app.h.Type("Register/pass2", kPass);
    app.h.Type("Register/enteredinviteCode", "09350000000");
    app.h.Click("Register/Submit");
    ASSERT_TRUE(app.WaitForScene("Mainscen"))
        << (app.h.IsShown("Register/neednewreg") ? "neednewreg shown" : "");
    // The session number is read only once idok is set; the server's row is then compared with it.
    ASSERT_TRUE(app.h.WaitForReal([] { return Sessionid::Instance->idok; }));
    firstSid = Sessionid::Instance->gamesid;
    EXPECT_EQ(server.Scalar(sidOnServer), std::to_string(firstSid));
    // dmodel holds the spin record, which only the server's spin booking writes.
    EXPECT_EQ(server.Scalar("SELECT \"inGame\" || '|' || gameup || '|' || dmodel FROM player"),
              "NewUser|1|");
    // The invite code typed on the register page ends up as the referrer. These queries need no
    // WHERE, since the test registers a single account.
    EXPECT_EQ(server.Scalar("SELECT referrer FROM purchase"), "09350000000");
    EXPECT_EQ(server.Scalar("SELECT phoneno FROM withdraw"), kPhone);
    EXPECT_FALSE(app.h.logs().ContainsSubstring(kPass));
  }

  // The first run ended with its block, so this one starts over the same data directory and finds
  // what that run saved.
  AppRun app(data, 12);
  // Nothing is typed in this run, so reaching the hub proves that the saved login worked.
  ASSERT_TRUE(app.WaitForScene("Mainscen"));
  int32_t sid = Sessionid::Instance->gamesid;
  EXPECT_NE(sid, firstSid);
  // The restart must replace the number on the server too, otherwise the row would still hold
  // firstSid.
  EXPECT_EQ(server.Scalar(sidOnServer), std::to_string(sid));
  EXPECT_EQ(app.h.TextOf("Hub/ingamename"), kPhone);
  // The hub's read of the new player's row.
  EXPECT_TRUE(app.h.WaitForReal([] { return hub::Mainish::instance->ingamecheck == "NewUser"; }));
  EXPECT_EQ(app.h.TextOf("freetower/FreeT"), "10");
  EXPECT_FALSE(app.h.logs().ContainsSubstring(kPass));
}
