// The password-change panel of the hub and the one-time-code screen of "LoginScene".

#include <gtest/gtest.h>

#include "support/AppHarness.h"

using testing_support::AppHarness;
using Mode = testing_support::FakeRemoteData::Mode;

namespace {

constexpr const char* kUser = "09121234567";
constexpr const char* kPass = "secret1";

/// Signed in, on the hub, with the password-change panel open.
void OpenChangepass(AppHarness& h) {
  // Signing in comes before the hub loads, and the panel opens only through Settings, so a caller
  // gets a signed-in user whose current password is kPass.
  h.SignIn(kUser, kPass);
  h.Load("Mainscen");
  h.Frames(2);
  h.Click("Hub/SettingsOpen");
  h.Click("Settings/ChangePassword");
}

// The panel must already be open. The new password and its repetition are separate arguments so
// that a test can make them differ. The closing wait gives the remote time to answer, which lets
// callers check notices right away.
void TypeChange(AppHarness& h, const std::string& old, const std::string& next,
                const std::string& again) {
  h.Type("Changepass/oldpass", old);
  h.Type("Changepass/newpass", next);
  h.Type("Changepass/newpass2", again);
  h.Click("Changepass/Confirm");
  h.Wait(0.2);
}

}  // namespace

TEST(Changepass, ReopeningThePanelShowsThreeEmptyInputs) {
  AppHarness h;
  OpenChangepass(h);
  h.Type("Changepass/oldpass", "a");
  h.Type("Changepass/newpass", "b");
  h.Type("Changepass/newpass2", "c");
  h.Click("Changepass/Close");
  // Settings is still there after the panel closes, so the reopening needs no second click on
  // Hub/SettingsOpen.
  h.Click("Settings/ChangePassword");
  for (const char* field : {"Changepass/oldpass", "Changepass/newpass", "Changepass/newpass2"})
    EXPECT_EQ(h.TextOf(field), "") << field;
}

TEST(Changepass, DifferentNewPasswordsShowNotmatchAndSendNothing) {
  AppHarness h;
  OpenChangepass(h);
  TypeChange(h, kPass, "newpass1", "newpass2");
  EXPECT_TRUE(h.IsShown("Changepass/notmatch"));
  EXPECT_FALSE(h.IsShown("Changepass/onprogress"));
  // The two new passwords are compared before the remote is called, so a mismatch costs no
  // request.
  EXPECT_EQ(h.Calls("ChangePassword"), 0);
}

TEST(Changepass, AgreeingNewPasswordsOfAnyLengthAreSentAndTheAnswerIsShown) {
  // The panel has no length rule of its own: "" agrees with "" and is sent like the others. The
  // fake accepts it, while the real server answers an empty password with Changepass/error. Each
  // round builds its own harness, so the call count starts from zero.
  for (const std::string next : {"", "x", "a much longer new password"}) {
    SCOPED_TRACE("'" + next + "'");
    AppHarness h;
    OpenChangepass(h);
    TypeChange(h, kPass, next, next);
    EXPECT_EQ(h.Calls("ChangePassword"), 1);
    EXPECT_TRUE(h.IsShown("Changepass/done"));
    EXPECT_FALSE(h.IsShown("Changepass/onprogress"));
  }
}

TEST(Changepass, EachRefusalHasItsOwnNoticeAndAWrongCurrentPasswordKeepsTheSession) {
  // In the first case the remote answers normally and the refusal comes from the old password. The
  // other two send the right password, so their refusal comes from the mode alone, and both share
  // one notice.
  struct Case {
    const char* name;
    Mode mode;
    const char* old;
    const char* shown;
  } cases[] = {{"wrong current password", Mode::Answer, "not-the-password", "Changepass/wrongpass"},
               {"refused otherwise", Mode::Fail, kPass, "Changepass/error"},
               {"no answer", Mode::Unreachable, kPass, "Changepass/error"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    AppHarness h;
    OpenChangepass(h);
    h.remote().SetMode(testing_support::FakeRemoteData::Op::ChangePassword, c.mode);
    TypeChange(h, c.old, "newpass1", "newpass1");
    for (const char* n : {"Changepass/wrongpass", "Changepass/error", "Changepass/done"})
      EXPECT_EQ(h.IsShown(n), std::string(n) == c.shown) << n;
    EXPECT_FALSE(h.IsShown("Changepass/onprogress"));
    EXPECT_EQ(h.runtime().activeScene(), "Mainscen");
    EXPECT_EQ(h.remote().CurrentUserName(), kUser);
  }
}

TEST(Changepass, RepeatedPressesShowOneNoticeAndSendOneChange) {
  AppHarness h;
  OpenChangepass(h);
  TypeChange(h, kPass, "newpass1", "newpass2");
  // With the press inside TypeChange this makes three mismatched presses, yet a single Close must
  // hide the notice.
  for (int i = 0; i < 2; ++i) h.Click("Changepass/Confirm");
  h.Click("Changepass/notmatch/Close");
  EXPECT_FALSE(h.IsShown("Changepass/notmatch"));  // one OK closes it

  // Hold leaves the first request unanswered until ReleaseAll, so the later presses fall while it
  // is still pending.
  h.remote().SetMode(testing_support::FakeRemoteData::Op::ChangePassword, Mode::Hold);
  // Only the repetition is retyped; the other two inputs still hold kPass and newpass1 from
  // TypeChange.
  h.Type("Changepass/newpass2", "newpass1");
  for (int i = 0; i < 3; ++i) h.Click("Changepass/Confirm");
  // The count covers the whole test, so it also shows that the mismatched presses sent nothing.
  EXPECT_EQ(h.Calls("ChangePassword"), 1);
  h.remote().ReleaseAll();
  h.Wait(0.2);
  EXPECT_TRUE(h.IsShown("Changepass/done"));
  EXPECT_FALSE(h.IsShown("Changepass/wrongpass"));
  EXPECT_FALSE(h.IsShown("Changepass/onprogress"));
}

TEST(Changepass, TheSavedCredentialsKeepTheOldPasswordSoTheNextAutomaticLoginIsRefused) {
  AppHarness h;
  // The change does not rewrite what is stored here: the account moves on to newpass1 while the
  // saved login still offers secret1.
  h.SaveCredentials(kUser, kPass);
  OpenChangepass(h);
  TypeChange(h, kPass, "newpass1", "newpass1");
  ASSERT_TRUE(h.IsShown("Changepass/done"));
  ASSERT_EQ(h.driver().Load("Introscene"), "");
  h.Wait(1.5);
  EXPECT_TRUE(h.logs().Contains(" saved Login failed!"));
  EXPECT_TRUE(h.IsShown("Login/Loginerrorr"));
  EXPECT_FALSE(h.logs().ContainsSubstring("newpass1"));
}

TEST(Userpass, ACodeSentToThePhoneSetsTheNewPassword) {
  AppHarness h;
  h.remote().AddAccount(kUser, kPass);
  h.Load("LoginScene");
  h.Frames(1);
  h.Click("Login/Forgot");
  h.Type("Userpass/username", kUser);
  h.Click("Userpass/SendCode");
  h.Wait(0.2);
  std::string code = h.remote().SentCode(kUser);
  ASSERT_FALSE(code.empty());
  EXPECT_EQ(h.TextOf("Userpass/otpshow"),
            "");  // the code comes by text message, not from the server
  h.Type("Userpass/otpshow", code);
  h.Type("Userpass/pass", "brand-new-1");
  h.Click("Userpass/Change");
  h.Wait(0.2);
  EXPECT_TRUE(h.logs().Contains("Password OTP updated!"));
  EXPECT_FALSE(h.logs().ContainsSubstring(code));
  EXPECT_FALSE(h.logs().ContainsSubstring("brand-new-1"));

  bool loggedIn = false;
  h.remote().Login(kUser, "brand-new-1", [&loggedIn](bool ok) { loggedIn = ok; });
  // The login's answer arrives through the callback, so a frame has to run before loggedIn is
  // read.
  h.Frames(1);
  EXPECT_TRUE(loggedIn);
}

TEST(Userpass, RefusedRequestsAreLoggedAndAnEmptyCodeIsStillSent) {
  AppHarness h;
  h.remote().AddAccount(kUser, kPass);
  // Only the code request is made to fail. The later change is answered normally, so its refusal
  // comes from the empty code.
  h.remote().SetMode(testing_support::FakeRemoteData::Op::GenerateOneTimeCode, Mode::Fail);
  h.Load("LoginScene");
  h.Frames(1);
  h.Click("Login/Forgot");
  h.Type("Userpass/username", kUser);
  h.Type("Userpass/otpshow", "typed");
  h.Click("Userpass/SendCode");
  h.Wait(0.2);
  EXPECT_TRUE(h.logs().Contains("Error generating OTP!"));
  // A failed request must leave the code input as the user typed it.
  EXPECT_EQ(h.TextOf("Userpass/otpshow"), "typed");

  h.Type("Userpass/otpshow", "");
  h.Click("Userpass/Change");
  h.Wait(0.2);
  EXPECT_EQ(h.Calls("ChangePasswordWithCode"), 1);
  EXPECT_TRUE(h.logs().Contains("Error OTP!"));
}
