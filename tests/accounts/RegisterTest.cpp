// Registration played through the "Register" scene against the remote-data test double.

#include <gtest/gtest.h>

#include <regex>

#include "accounts/Sessionid.h"
#include "accounts/SimpleEncryption.h"
#include "platform/PreferencesStore.h"
#include "platform/System.h"
#include "support/AppHarness.h"

using accounts::SimpleEncryption;
using testing_support::AppHarness;
using Mode = testing_support::FakeRemoteData::Mode;

namespace {

void Fill(AppHarness& h, const std::string& phone, const std::string& pass1,
          const std::string& pass2, const std::string& invite = "") {
  h.Type("Register/username", phone);
  h.Type("Register/pass1", pass1);
  h.Type("Register/pass2", pass2);
  h.Type("Register/enteredinviteCode", invite);
}

// Loads the page, gives it a frame to start, then fills and sends the form. It returns without
// waiting, so callers set the double's mode beforehand and choose how long to wait afterwards.
void Submit(AppHarness& h, const std::string& phone, const std::string& pass1,
            const std::string& pass2, const std::string& invite = "") {
  h.Load("Register");
  h.Frames(1);
  Fill(h, phone, pass1, pass2, invite);
  h.Click("Register/Submit");
}

// Checks the form "YYYY-MM-DD hh:mm:ss" and the range of each part, but not whether the day exists
// in its month: "2024-02-31 10:00:00" passes and "2024-13-01 10:00:00" does not. regex_match needs
// the whole text to fit, so nothing may come before or after it.
bool IsRecordTime(const std::string& text) {
  static const std::regex pattern(
      R"(\d{4}-(0[1-9]|1[0-2])-(0[1-9]|[12]\d|3[01]) ([01]\d|2[0-3]):[0-5]\d:[0-5]\d)");
  return std::regex_match(text, pattern);
}

}  // namespace

// Each row gives a form and the panels it must show. A bad phone number hides the other errors,
// but the two password checks do not stop each other: "abc" with "abd" is both too short and
// different, so it shows both panels.
TEST(Register, TheChecksOfTheFormShowTheirPanelsAndOnlyAPassingFormIsSent) {
  struct Case {
    std::string phone, pass1, pass2;
    bool phoneError, tooShort, mismatch, sent;
  };
  const std::string ok = "secret1";
  const Case cases[] = {
      // The phone-number rule: eleven decimal digits of any script, nothing else.
      {"09121234567", ok, ok, false, false, false, true},
      {"۰۹۱۲۱۲۳۴۵۶۷", ok, ok, false, false, false, true},             // Persian digits
      {"٠٩١٢١٢٣٤٥٦٧", ok, ok, false, false, false, true},             // Arabic-Indic digits
      {"０９１２１２３４５６７", ok, ok, false, false, false, true},  // full-width digits
      {"0912123456", ok, ok, true, false, false, false},              // ten digits
      {"091212345678", ok, ok, true, false, false, false},            // twelve digits
      {"+9891212345", ok, ok, true, false, false, false},             // a leading plus
      {"0912 123 4567", ok, ok, true, false, false, false},           // spaces between digits
      {"09121234567\n", ok, ok, true, false, false, false},  // a line break after eleven digits
      {"0912123456a", ok, ok, true, false, false, false},
      {"", ok, ok, true, false, false, false},
      {"0912", "ab", "cd", true, false, false, false},  // the number is checked first
      // Password length (UTF-16 code units) and equality.
      {"09121234567", "12345", "12345", false, true, false, false},
      {"09121234567", "123456", "123456", false, false, false, true},
      {"09121234567", "secret1", "secret2", false, false, true, false},
      {"09121234567", "Secret1", "secret1", false, false, true, false},  // letter case counts
      {"09121234567", "abc", "abd", false, true, true, false},
      {"09121234567", "🎲🎲", "🎲🎲", false, true, false, false},    // four code units
      {"09121234567", "🎲🎲🎲", "🎲🎲🎲", false, false, false, true},  // six code units
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("phone '" + c.phone + "', passwords '" + c.pass1 + "' / '" + c.pass2 + "'");
    AppHarness h;
    Submit(h, c.phone, c.pass1, c.pass2);
    // Gives a passing form time to be sent, and would also reveal a call made by a form that
    // should have been stopped.
    h.Wait(0.2);
    EXPECT_EQ(h.IsShown("Register/Phoneerror"), c.phoneError);
    EXPECT_EQ(h.IsShown("Register/passlenghterror"), c.tooShort);
    EXPECT_EQ(h.IsShown("Register/passnotmatch"), c.mismatch);
    EXPECT_EQ(h.logs().Contains("The strings are different."), c.mismatch);
    EXPECT_EQ(h.Calls("Register"), c.sent ? 1 : 0);
    // The connecting panel is checked only for forms that were stopped; after a passing one it
    // depends on how far the registration has got.
    if (!c.sent) {
      EXPECT_FALSE(h.IsShown("Register/connecting"));
    }
  }
}

// Checks every record a registration leaves behind, then the session number and the saved
// credentials. Reaching the hub is awaited first, because it opens only after the writes are done.
TEST(Register, ANewPlayerGetsTheInitialRecordsAndLandsInTheHubSignedIn) {
  AppHarness h;
  Submit(h, "09121234567", "secret1", "secret1", "09350000000");
  ASSERT_TRUE(h.WaitForScene("Mainscen"));
  auto& remote = h.remote();
  int32_t id = remote.CurrentUserId();
  ASSERT_NE(id, 0);
  EXPECT_TRUE(h.logs().Contains("Registration done!"));
  EXPECT_TRUE(h.logs().Contains(" Player Update done!"));
  // The count is exact, so another write that logs this line would break the test.
  EXPECT_EQ(h.logs().Count("Update done!"), 2);

  auto p = remote.Get<records::Player>("player/data/", id);
  EXPECT_EQ(p.name, "09121234567");
  EXPECT_EQ(p.gold, 0);
  EXPECT_EQ(p.diamond, 0);
  EXPECT_EQ(p.gameup, 1);
  EXPECT_EQ(p.inGame, "NewUser");
  EXPECT_EQ(p.tower, "10-0,0,0/20-0,0,0/50-0,0,0/100-0,0,0/200-0,0,0/500-0,0,0/00-0,0,0");
  // Both fields start with the same text, so changing one initial value means changing the other
  // too.
  EXPECT_EQ(p.Stack, p.tower);
  EXPECT_EQ(p.dunk, "0,0,0");
  EXPECT_EQ(p.Game, "0,0,0");
  EXPECT_EQ(p.dmodel, platform::System::DeviceModel());

  auto pu = remote.Get<records::Purchase>("purchase/data/", id);
  EXPECT_EQ(pu.user_name, "09121234567");
  // The invite code typed into the form is stored as the purchase record's referrer.
  EXPECT_EQ(pu.referrer, "09350000000");
  EXPECT_TRUE(IsRecordTime(pu.time)) << pu.time;

  auto w = remote.Get<records::Withdraw>("withdraw/data/", id);
  EXPECT_EQ(w.user_name, "09121234567");
  EXPECT_EQ(w.phoneno, "09121234567");
  EXPECT_EQ(w.value + w.wd_condition + w.last + w.total, 0);
  EXPECT_TRUE(IsRecordTime(w.time)) << w.time;

  ASSERT_NE(accounts::Sessionid::Instance, nullptr);
  // The stored number must be the holder's, or the hub would take this run for a second session.
  EXPECT_EQ(remote.Get<records::Sessionid>("sessionid/data/", id).sid,
            accounts::Sessionid::Instance->gamesid);
  // The credentials are saved encrypted under the same two keys the login page reads, so the next
  // start can log in by itself.
  EXPECT_EQ(SimpleEncryption::Decrypt(platform::PlayerPrefs::GetString("Usernames")),
            "09121234567");
  EXPECT_EQ(SimpleEncryption::Decrypt(platform::PlayerPrefs::GetString("Pass1s")), "secret1");
  EXPECT_FALSE(h.logs().ContainsSubstring("secret1"));
}

// Runs twice, each time holding back one of the two writes the hub waits for. Either may be the
// last to finish, so neither alone may open the hub.
TEST(Register, TheHubOpensOnlyOnceTheWithdrawRecordAndTheSessionNumberAreWritten) {
  for (const char* last : {"UpdateRow withdraw/data/", "UpdateRow sessionid/data/"}) {
    SCOPED_TRACE(last);
    AppHarness h;
    h.remote().SetMode(last, Mode::Hold);
    Submit(h, "09121234567", "secret1", "secret1");
    h.Wait(2);
    EXPECT_EQ(h.runtime().activeScene(), "Register");
    // Exactly one call is outstanding after two seconds: everything else has been answered, so the
    // held write alone keeps the hub closed.
    ASSERT_EQ(h.remote().held(), 1u);
    h.remote().Release();
    EXPECT_TRUE(h.WaitForScene("Mainscen", 1));
    // The hub's first guarded read finds this run's session number: nobody is logged out.
    h.Frames(3);
    EXPECT_FALSE(h.IsShown("Session/Samesession"));
  }
}

// Makes one step of the chain fail at a time. The steps run as login, player, purchase and
// withdraw, so with the purchase write failing, the withdraw write must not be called at all.
TEST(Register, EachFailingStepAfterTheAccountExistsShowsNeednewregAndNeverOpensTheHub) {
  struct Case {
    // The notCalled entry names the step that would have come next; it is empty where no later
    // call is checked.
    std::string failing, logLine, notCalled;
  } cases[] = {
      {"Login", "Login failed!", "UpdateRow player/data/"},
      {"UpdateRow player/data/", "Update failed!", "UpdateRow purchase/data/"},
      {"UpdateRow purchase/data/", "Update failed!", "UpdateRow withdraw/data/"},
      {"UpdateRow withdraw/data/", "Update failed!", ""},
      {"UpdateRow sessionid/data/", "Update failed!", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.failing);
    AppHarness h;
    h.remote().SetMode(c.failing, Mode::Fail);
    Submit(h, "09121234567", "secret1", "secret1");
    h.Wait(3);
    EXPECT_TRUE(h.logs().Contains(c.logLine));
    EXPECT_TRUE(h.IsShown("Register/neednewreg"));
    // The connecting panel stays up beneath the notice, unlike after a refused registration, where
    // it is hidden.
    EXPECT_TRUE(h.IsShown("Register/connecting"));
    EXPECT_EQ(h.runtime().activeScene(), "Register");
    if (!c.notCalled.empty()) {
      EXPECT_EQ(h.Calls(c.notCalled), 0);
    }

    // The account already exists by now, so closing the notice leads to the login page instead of
    // back to the form.
    h.Click("Register/neednewreg/Close");
    EXPECT_EQ(h.runtime().activeScene(), "LoginScene");
  }
}

// Here no account was created, so the player stays on the form and can choose another name: the
// login is not tried, the connecting panel goes away, and Close only hides the notice.
TEST(Register, ATakenNameShowsItsPanelWhichTheCloseButtonDismisses) {
  AppHarness h;
  h.remote().AddAccount("09121234567", "other-pass");
  Submit(h, "09121234567", "secret1", "secret1");
  h.Wait(0.5);
  EXPECT_TRUE(h.logs().Contains("Registration failed!"));
  EXPECT_TRUE(h.IsShown("Register/usernamerepeat"));
  EXPECT_FALSE(h.IsShown("Register/connecting"));
  EXPECT_EQ(h.Calls("Login"), 0);
  h.Click("Register/usernamerepeat/Close");
  EXPECT_FALSE(h.IsShown("Register/usernamerepeat"));
}
