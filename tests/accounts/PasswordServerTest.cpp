// Password change and reset against a real corvex-server: each answer has its own notice, and a
// mistyped password is never taken for a lost session.

#include <gtest/gtest.h>

#include <fstream>

#include "hub/Mainish.h"
#include "platform/net/RemoteClient.h"
#include "support/LocalServer.h"
#include "support/RealAppRun.h"
#include "support/TempDir.h"

using testing_support::LocalServer;
using testing_support::RealAppRun;

namespace {

constexpr const char* kPhone = "09121234567";
constexpr const char* kPass = "long-enough-1";

/// The notices of one panel, exactly one of which (or none) is expected to show.
void ExpectOnlyShown(RealAppRun& app, std::initializer_list<const char*> notices,
                     const std::string& shown) {
  for (const char* n : notices) EXPECT_EQ(app.h.IsShown(n), shown == n) << n;
}

/// The last one-time code the server sent to the phone.
std::string LastCode(const LocalServer& server) {
  std::vector<std::string> lines = server.OutboxLines();
  return lines.empty() ? "" : lines.back().substr(lines.back().rfind('\t') + 1);
}

}  // namespace

TEST(PasswordServer, AWrongCurrentPasswordIsSaidAndTheSessionStaysForTheRightOne) {
  LocalServer server{CORVEX_SERVER_BIN};
  ASSERT_TRUE(server.started());
  testing_support::TempDir data;
  std::ofstream(data.File("corvex.toml")) << "service_url = \"" << server.url() << "\"\n";
  RealAppRun app(data, 21);
  ASSERT_TRUE(app.Register(kPhone, kPass));
  ASSERT_TRUE(app.WaitUntilSettled());
  app.h.Click("Hub/SettingsOpen");
  app.h.Click("Settings/ChangePassword");
  const auto notices = {"Changepass/wrongpass", "Changepass/error", "Changepass/done",
                        "Changepass/notmatch"};
  auto change = [&](const char* old, const char* next, const char* expected) {
    app.h.Type("Changepass/oldpass", old);
    app.h.Type("Changepass/newpass", next);
    app.h.Type("Changepass/newpass2", next);
    app.h.Click("Changepass/Confirm");
    EXPECT_TRUE(app.h.WaitForReal([&] { return app.h.IsShown(expected); })) << expected;
    ExpectOnlyShown(app, notices, expected);
    EXPECT_FALSE(app.h.IsShown("Changepass/onprogress"));
    app.h.Click(std::string(expected) + "/Close");
  };

  change("not-my-password", "brand-new-2", "Changepass/wrongpass");
  // Still signed in: the hub's next read goes through and no notice of another device shows.
  EXPECT_EQ(platform::Remote().CurrentUserName(), kPhone);
  hub::Mainish::instance->Readfromsercer();
  ASSERT_TRUE(app.WaitUntilSettled());
  EXPECT_FALSE(app.h.logs().ContainsSubstring("-> 401"));
  EXPECT_EQ(app.h.runtime().activeScene(), "Mainscen");

  change(kPass, "", "Changepass/error");  // the server takes no empty password
  change(kPass, "brand-new-2", "Changepass/done");
  hub::Mainish::instance->Readfromsercer();
  ASSERT_TRUE(app.WaitUntilSettled());
  EXPECT_FALSE(app.h.IsShown("CanvasMessageManager/messageObject"));
  EXPECT_EQ(server.Scalar("SELECT count(*) FROM sessions"), "1");
  EXPECT_FALSE(app.h.logs().ContainsSubstring("brand-new-2"));
  EXPECT_FALSE(app.h.logs().ContainsSubstring("not-my-password"));
}

TEST(PasswordServer, AForgottenPasswordShowsEveryAnswerAndIsReachedAfterAFailedSavedLogin) {
  LocalServer server{CORVEX_SERVER_BIN};
  ASSERT_TRUE(server.started());
  testing_support::TempDir data;
  std::ofstream(data.File("corvex.toml")) << "service_url = \"" << server.url() << "\"\n";
  {
    RealAppRun first(data, 31);
    ASSERT_TRUE(first.Register(kPhone, kPass));
    ASSERT_TRUE(first.WaitUntilSettled());
  }
  // Elsewhere the password changed: the saved login fails, and its page offers the reset.
  server.Exec("UPDATE users SET password = 'changed elsewhere'");
  RealAppRun app(data, 32);
  ASSERT_TRUE(app.h.WaitForReal([&] { return app.h.IsShown("Login/Loginerrorr"); }));
  app.h.Click("Login/Loginerrorr/Close");
  app.h.Click("Login/Forgot");
  ASSERT_TRUE(app.h.IsShown("Login/Userpass"));

  const auto notices = {"Userpass/codesent", "Userpass/changed", "Userpass/wrongcode",
                        "Userpass/unusable", "Userpass/limited", "Userpass/noanswer"};
  auto answer = [&](const char* button, const char* expected) {
    app.h.Click(std::string("Userpass/") + button);
    EXPECT_TRUE(app.h.WaitForReal([&] { return app.h.IsShown(expected); })) << expected;
    ExpectOnlyShown(app, notices, expected);
    app.h.Click(std::string(expected) + "/Close");
  };
  app.h.Type("Userpass/username", kPhone);
  answer("SendCode", "Userpass/codesent");
  ASSERT_TRUE(app.h.WaitForReal([&] { return !LastCode(server).empty(); }));
  const std::string code = LastCode(server);
  app.h.Type("Userpass/pass", "brand-new-3");
  app.h.Type("Userpass/otpshow", code == "000000" ? "111111" : "000000");
  answer("Change", "Userpass/wrongcode");
  app.h.Type("Userpass/otpshow", code);
  answer("Change", "Userpass/changed");
  EXPECT_FALSE(app.h.IsShown("Login/Userpass"));  // back on the login page
  app.h.Click("Login/Forgot");
  ExpectOnlyShown(app, notices, "");       // the page opens again without an old answer
  answer("Change", "Userpass/wrongcode");  // a used code
  EXPECT_FALSE(app.h.logs().ContainsSubstring(code));
  EXPECT_FALSE(app.h.logs().ContainsSubstring("brand-new-3"));
}
