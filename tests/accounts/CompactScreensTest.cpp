// The compact diagnostic screens: "Intro", "Allinone", "intro 1" and the back button of a game
// scene.

#include <gtest/gtest.h>

#include "accounts/Mainscen.h"
#include "platform/PreferencesStore.h"
#include "platform/net/RemoteClient.h"
#include "support/AppHarness.h"

using testing_support::AppHarness;

namespace {

// The first test searches the log for kPass as a substring, so kPass must not occur inside any
// line that the pages rightly log.
constexpr const char* kUser = "09121234567";
constexpr const char* kPass = "secret1";

// page is the first part of the object path, which lets one helper fill both "Intro" and
// "Allinone". The repeated password, pass2, is left to the caller.
void TypeCredentials(AppHarness& h, const std::string& page, const std::string& user,
                     const std::string& pass) {
  h.Type(page + "/username", user);
  h.Type(page + "/pass1", pass);
}

}  // namespace

TEST(Intro, ATypedLoginLogsTheAccountAndOpensTheCompactMainPage) {
  AppHarness h;
  int32_t id = h.remote().AddAccount(kUser, kPass);
  // The row gets 42 and 3 before the scene loads, so the texts checked at the end must come from
  // the stored row and not from a new account's defaults.
  auto row = h.remote().Get<records::Player>("player/data/", id);
  row.gold = 42;
  row.diamond = 3;
  h.remote().Put("player/data/", row);
  h.Load("Intro");
  h.Frames(1);
  // The text is compared exactly as the page holds it, odd spaces included, so tidying the spacing
  // breaks this check.
  EXPECT_EQ(h.TextOf("Intro/testtext"), "مشکل ا تصال و و ر و د برا ی  به شبکه");
  EXPECT_TRUE(platform::Remote().diagnosticLogging());
  TypeCredentials(h, "Intro", kUser, kPass);
  h.Click("Intro/Login");
  ASSERT_TRUE(h.WaitForScene("intro 1"));
  for (const char* line :
       {"Login done!", "Registered: 2024-01-01 10:00:00", "Last access: 2024-01-02 10:00:00",
        "The strings are exactly the same.", "usernames: 09121234567"})
    EXPECT_TRUE(h.logs().Contains(line)) << line;
  h.Frames(3);
  EXPECT_EQ(h.TextOf("Main/usertxt"), kUser);
  EXPECT_EQ(h.TextOf("Main/goldtext"), "42");
  EXPECT_EQ(h.TextOf("Main/diamondtext"), "3");
  EXPECT_TRUE(accounts::Mainscen::instance->updateok);
  // The page logs the user name on purpose, but the password must not appear even as part of a
  // line.
  EXPECT_FALSE(h.logs().ContainsSubstring(kPass));
}

TEST(DiagnosticPage, BothPagesSayWhichServerTheAppUses) {
  for (const char* page : {"Intro", "Allinone"}) {
    SCOPED_TRACE(page);
    AppHarness h;
    // The text is set before the page loads, so that a single frame is enough for the label to
    // hold it.
    platform::SetServiceInUse(
        "Server: http://127.0.0.1:8470 (started by this app on /d/corvex.db)");
    h.Load(page);
    h.Frames(1);
    EXPECT_EQ(h.TextOf(std::string(page) + "/serverInUse"),
              "Server: http://127.0.0.1:8470 (started by this app on /d/corvex.db)");
  }
}

TEST(Intro, ReadAndUpdateGoThroughTheTextFields) {
  AppHarness h;
  int32_t id = h.SignIn(kUser, kPass);
  h.Load("Intro");
  h.Frames(1);
  h.Click("Intro/Read");
  h.Frames(2);
  EXPECT_EQ(h.TextOf("Intro/txtName"), kUser);
  EXPECT_EQ(h.TextOf("Intro/txtGold"), "0");

  h.Type("Intro/txtGold", "75");
  // This field ends up in the row's gameup: 2 typed here is read back as gameup 2 below. The name
  // field is not retyped, so the name must survive the update.
  h.Type("Intro/txtWeapoenID", "2");
  h.Click("Intro/Update");
  h.Frames(2);
  EXPECT_TRUE(h.logs().Contains("Update done!"));
  auto p = h.remote().Get<records::Player>("player/data/", id);
  EXPECT_EQ(p.gold, 75);
  EXPECT_EQ(p.gameup, 2);
  EXPECT_EQ(p.name, kUser);

  h.Type("Intro/txtGold", "lots");
  h.Click("Intro/Update");
  h.Frames(2);
  // "lots" is not a number, so no second write goes out: the count stays at the 1 made by the
  // update with 75.
  EXPECT_EQ(h.Calls("UpdateRow player/data/"), 1);

  // With the row gone, the read succeeds but brings nothing, which the page logs as a result of
  // its own.
  h.remote().Remove("player/data/", id);
  h.Click("Intro/Read");
  h.Frames(2);
  EXPECT_TRUE(h.logs().Contains("No results!"));
}

TEST(Intro, ARefusedLoginIsLoggedAndTheRegisterButtonLeads) {
  AppHarness h;
  h.Load("Intro");
  h.Frames(1);
  // No account has been added here, so the refusal comes from an unknown user, not from a bad
  // password for a known one.
  TypeCredentials(h, "Intro", kUser, "wrong");
  h.Click("Intro/Login");
  h.Frames(2);
  EXPECT_TRUE(h.logs().Contains("Login failed!"));
  EXPECT_EQ(h.runtime().activeScene(), "Intro");
  h.Click("Intro/Register");
  EXPECT_EQ(h.runtime().activeScene(), "Register");
}

TEST(Allinone, ExactlyOnePanelIsShownAsLoginAndRegistrationGo) {
  AppHarness h;
  h.remote().AddAccount("09120000000", "taken1");
  h.Load("Allinone");
  h.Frames(1);
  // Joins the names of all visible panels, so comparing with one name checks the other two as
  // well: login and main together would give "loginmain", and no panel at all an empty text.
  auto shown = [&] {
    return std::string(h.IsShown("Allinone/Logincanvas") ? "login" : "") +
           (h.IsShown("Allinone/Registercanvas") ? "register" : "") +
           (h.IsShown("Allinone/Maincanvas") ? "main" : "");
  };
  EXPECT_EQ(shown(), "login");
  // This user does not exist yet, so the failed login is what moves the page on to the
  // registration panel.
  TypeCredentials(h, "Allinone", kUser, kPass);
  h.Click("Logincanvas/Login");
  h.Frames(2);
  EXPECT_TRUE(h.logs().Contains("Login failed!"));
  EXPECT_EQ(shown(), "register");

  h.Type("Registercanvas/pass2", "other1");
  h.Click("Registercanvas/Register");
  EXPECT_TRUE(h.logs().Contains("The strings are different."));
  EXPECT_TRUE(h.IsShown("Allinone/passnotmatch"));
  // The two passwords are compared before anything is sent, so a mismatch costs no remote call.
  EXPECT_EQ(h.Calls("Register"), 0);

  // The passwords match this time, so only the user name, added at the top of the test, can cause
  // the refusal. The panel stays open for another try.
  TypeCredentials(h, "Allinone", "09120000000", "taken1");
  h.Type("Registercanvas/pass2", "taken1");
  h.Click("Registercanvas/Register");
  h.Frames(2);
  EXPECT_TRUE(h.logs().Contains("Registration failed!"));
  EXPECT_TRUE(h.IsShown("Allinone/usernamerepeat"));
  EXPECT_EQ(shown(), "register");

  TypeCredentials(h, "Allinone", kUser, kPass);
  h.Type("Registercanvas/pass2", kPass);
  h.Click("Registercanvas/Register");
  h.Frames(2);
  EXPECT_TRUE(h.logs().Contains("Registration done!"));
  EXPECT_EQ(shown(), "main");
}

TEST(Allinone, ASuccessfulLoginShowsTheMainPanelWhoseUpdateTakesTheTypedName) {
  AppHarness h;
  int32_t id = h.remote().AddAccount(kUser, kPass);
  h.Load("Allinone");
  h.Frames(1);
  TypeCredentials(h, "Allinone", kUser, kPass);
  h.Click("Logincanvas/Login");
  h.Frames(2);
  EXPECT_TRUE(h.IsShown("Allinone/Maincanvas"));
  EXPECT_FALSE(h.IsShown("Allinone/Logincanvas"));
  h.Type("Maincanvas/txtName", "Someone");
  h.Type("Maincanvas/txtGold", "5");
  h.Type("Maincanvas/txtWeapoenID", "1");
  h.Click("Maincanvas/Update");
  h.Frames(2);
  // The row started with the login name, so "Someone" shows that the update sent the text field.
  EXPECT_EQ(h.remote().Get<records::Player>("player/data/", id).name, "Someone");
}

TEST(CompactMainPage, TheGamesitCodeShowsTheUpdateOrBusyNotice) {
  struct Case {
    int32_t code;
    // 111 asks for the update notice and 404 for the busy one; 114 stands for a code that shows
    // neither.
    bool update, busy;
  } cases[] = {{111, true, false}, {404, false, true}, {114, false, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.code);
    // A new harness for each code keeps a notice shown for one case from carrying over into the
    // next.
    AppHarness h;
    h.SignIn(kUser, kPass);
    // The player's gameup picks the Gamesit row: a fresh account reads row 1, while the test below
    // sets gameup to 4 and finds no row.
    h.remote().Put("player/gamesit/", records::Gamesit{1, c.code, 100, 0, ""});
    h.Load("intro 1");
    h.Frames(3);
    EXPECT_EQ(accounts::Mainscen::instance->versit, c.code);
    EXPECT_EQ(accounts::Mainscen::instance->warcondition, 100);
    EXPECT_EQ(h.IsShown("Main/needupdatetxt"), c.update);
    EXPECT_EQ(h.IsShown("Main/serverbusytxt"), c.busy);
  }
}

TEST(CompactMainPage, UpdateWritesTheBalancesReadAndForgetMeLeavesForTheStart) {
  AppHarness h;
  int32_t id = h.SignIn(kUser, kPass);
  auto row = h.remote().Get<records::Player>("player/data/", id);
  row.gold = 9;
  row.diamond = 2;
  row.gameup = 4;
  h.remote().Put("player/data/", row);
  // Holding the read before the scene loads keeps the page waiting, so the busy message can be
  // observed.
  h.remote().SetMode(testing_support::FakeRemoteData::Op::ReadRows,
                     testing_support::FakeRemoteData::Mode::Hold);
  h.Load("intro 1");
  h.Frames(2);
  EXPECT_TRUE(h.IsShown("OverlayCanvas/Message"));  // the busy message while the read is out
  // The mode goes back to Answer before the release, so that reads the page makes afterwards are
  // answered and not held in turn.
  h.remote().SetMode(testing_support::FakeRemoteData::Op::ReadRows,
                     testing_support::FakeRemoteData::Mode::Answer);
  h.remote().ReleaseAll();
  h.Frames(3);
  EXPECT_FALSE(h.IsShown("OverlayCanvas/Message"));
  EXPECT_EQ(accounts::Mainscen::instance->versit, 404);  // no Gamesit row 4: the start value stays
  h.Click("Main/Update");
  h.Frames(4);
  EXPECT_TRUE(h.logs().Contains("Update done!"));
  auto p = h.remote().Get<records::Player>("player/data/", id);
  // Gold 9 and diamond 2 are written back as they were read, but gameup is written as 1 although
  // the row held 4.
  EXPECT_EQ((std::array{p.gold, p.diamond, p.gameup}), (std::array{9, 2, 1}));
  // One read belongs to the page's start, the other follows the successful update.
  EXPECT_EQ(h.Calls("ReadRows player/data/"), 2);

  h.remote().SetMode("UpdateRow player/data/", testing_support::FakeRemoteData::Mode::Fail);
  h.Click("Main/Update");
  h.Frames(2);
  EXPECT_TRUE(h.logs().Contains("Update failed!"));
  EXPECT_FALSE(accounts::Mainscen::instance->updateok);

  // Credentials are stored first, since the check that Logout deletes them would otherwise pass
  // with nothing to delete.
  h.SaveCredentials(kUser, kPass);
  h.Click("Main/Logout");
  EXPECT_FALSE(platform::PlayerPrefs::HasKey("Usernames"));
  EXPECT_EQ(h.runtime().activeScene(), "Introscene");
}

// The test neither signs in nor saves credentials: leaving a game scene does not depend on an
// account.
TEST(Gotomainscene, TheBackButtonOfAGameSceneReturnsToTheHub) {
  AppHarness h;
  h.Load("F1");
  h.Click("Canvas/Back");
  EXPECT_EQ(h.runtime().activeScene(), "Mainscen");
}
