// The login page played through "Introscene" and "LoginScene" against the remote-data test double.

#include <gtest/gtest.h>

#include "accounts/Sessionid.h"
#include "accounts/SimpleEncryption.h"
#include "engine/Random.h"
#include "platform/AtomicFile.h"
#include "platform/PreferencesStore.h"
#include "platform/Settings.h"
#include "support/AppHarness.h"
#include "support/TempDir.h"

using accounts::Sessionid;
using accounts::SimpleEncryption;
using testing_support::AppHarness;
using Mode = testing_support::FakeRemoteData::Mode;

namespace {

constexpr const char* kUser = "09121234567";
// Tests search the log for this text, so it must not be part of any message the page writes.
constexpr const char* kPass = "secret-pass-1";

}  // namespace

TEST(Login, SavedCredentialsLogInOnceOneSecondAfterStartThenTheSessionNumberOpensTheHub) {
  AppHarness h;
  int32_t id = h.remote().AddAccount(kUser, kPass);
  h.SaveCredentials(kUser, kPass);
  // The login is held so that the state between request and answer can be checked; other calls are
  // answered as usual.
  h.remote().SetMode(testing_support::FakeRemoteData::Op::Login, Mode::Hold);
  h.Load("Introscene");
  h.Frames(1);  // the page starts
  EXPECT_TRUE(h.IsShown("Login/loading"));
  EXPECT_FALSE(h.IsShown("Login/connecting"));
  // The two waits enclose the one-second delay: after 0.98 s nothing has been sent, and after 1.02
  // s in total the login is out.
  h.Wait(0.98);
  EXPECT_EQ(h.Calls("Login"), 0);
  h.Wait(0.04);
  EXPECT_EQ(h.Calls("Login"), 1);
  EXPECT_TRUE(h.IsShown("Login/connecting"));
  EXPECT_TRUE(h.IsShown("Login/loading"));
  h.remote().ReleaseAll();

  ASSERT_TRUE(h.WaitForScene("Mainscen"));
  // The extra seconds would reveal a repeated login or a second session write, as both counts must
  // still be 1.
  h.Wait(3);
  EXPECT_EQ(h.Calls("Login"), 1);
  EXPECT_EQ(h.Calls("UpdateRow sessionid/data/"), 1);
  ASSERT_NE(Sessionid::Instance, nullptr);
  int32_t sid = Sessionid::Instance->gamesid;
  // The bounds allow exactly the eight-digit numbers, 10000000 to 99999999.
  EXPECT_GE(sid, 10000000);
  EXPECT_LT(sid, 100000000);
  // The number in memory and the one in the account's row must agree, not merely both exist.
  EXPECT_EQ(h.remote().Get<records::Sessionid>("sessionid/data/", id).sid, sid);
  EXPECT_EQ(h.TextOf("Hub/ingamename"), kUser);
  EXPECT_FALSE(h.logs().ContainsSubstring(kPass));
}

TEST(Login, OneSavedEntryAloneCountsAsNoSavedCredentials) {
  // Two keys in two scenes give four runs, each with a fresh harness so that the entry saved by
  // one run cannot complete the pair in another.
  for (const char* key : {"Usernames", "Pass1s"}) {
    for (bool justLog : {false, true}) {
      SCOPED_TRACE(std::string(key) + (justLog ? " in LoginScene" : " in Introscene"));
      AppHarness h;
      h.remote().AddAccount(kUser, kPass);
      // The single entry is properly encrypted, so the page turns it down because its partner is
      // missing and not because it is unreadable.
      platform::PlayerPrefs::SetString(key,
                                       SimpleEncryption::Encrypt(key[0] == 'U' ? kUser : kPass));
      h.Load(justLog ? "LoginScene" : "Introscene");
      // Two seconds is well past the one-second delay, so a count of 0 means that no login is
      // coming, not that it is still due.
      h.Wait(2);
      EXPECT_EQ(h.Calls("Login"), 0);
      EXPECT_TRUE(h.logs().Contains("User data not found."));
      // "LoginScene" stays and offers its form, while "Introscene" has no use without saved
      // credentials and moves on to "Register".
      EXPECT_EQ(h.runtime().activeScene(), justLog ? "LoginScene" : "Register");
      if (justLog) {
        EXPECT_FALSE(h.IsShown("Login/loading"));
        EXPECT_FALSE(h.IsShown("Login/connecting"));
        EXPECT_TRUE(h.IsShown("Login/username"));
      }
    }
  }
}

TEST(Login, EmptySavedEntriesAreTriedAndTheRefusalShowsTheErrorPanel) {
  AppHarness h;
  h.remote().AddAccount(kUser, kPass);
  // Both entries exist but hold empty texts. Presence decides whether a login is tried, not
  // content, so this differs from having no entries.
  h.SaveCredentials("", "");
  h.Load("Introscene");
  h.Wait(1.5);
  EXPECT_EQ(h.Calls("Login"), 1);
  // The leading space belongs to the logged text.
  EXPECT_TRUE(h.logs().Contains(" saved Login failed!"));
  EXPECT_TRUE(h.IsShown("Login/Loginerrorr"));
  EXPECT_FALSE(h.IsShown("Login/loading"));
  EXPECT_FALSE(h.IsShown("Login/connecting"));
  EXPECT_EQ(h.runtime().activeScene(), "Introscene");
}

TEST(Login, SavedEntriesThatAreNotProtectedTextAreDeletedAndCountAsNone) {
  AppHarness h;
  h.remote().AddAccount(kUser, kPass);
  platform::PlayerPrefs::SetString("Usernames", "not protected text");
  // This entry is valid, yet it must go too: one unreadable entry makes the page delete the pair,
  // since half of it cannot log anyone in.
  platform::PlayerPrefs::SetString("Pass1s", SimpleEncryption::Encrypt(kPass));
  h.Load("Introscene");
  h.Wait(2);
  EXPECT_TRUE(h.logs().Contains("Saved user data is not valid protected text; it was deleted."));
  EXPECT_FALSE(platform::PlayerPrefs::HasKey("Usernames"));
  EXPECT_FALSE(platform::PlayerPrefs::HasKey("Pass1s"));
  EXPECT_EQ(h.Calls("Login"), 0);
  EXPECT_EQ(h.runtime().activeScene(), "Register");
}

TEST(Login, UnreadableSavedEntriesAreKeptAsACopyBeforeTheyAreDeleted) {
  // Declared before the harness so that it is destroyed after it, which keeps the folder in place
  // while the harness still runs.
  testing_support::TempDir dir;
  AppHarness h;
  // The store needs a real file here, because the copy is made beside it under the same name with
  // ".unreadable" added.
  platform::PlayerPrefs::Store().Open(dir.File("prefs.json"));
  platform::PlayerPrefs::SetString("Usernames", "not protected text");
  platform::PlayerPrefs::SetString("Pass1s", SimpleEncryption::Encrypt(kPass));
  h.Load("Introscene");
  h.Wait(2);
  EXPECT_FALSE(platform::PlayerPrefs::HasKey("Usernames"));
  const std::string copy = dir.File("prefs.json.unreadable");
  EXPECT_TRUE(h.logs().Contains("A copy of the saved user data is kept as " + copy));
  std::optional<std::string> kept = platform::ReadWholeFile(copy);
  // Stops the test if the copy is absent, as the next line dereferences the optional.
  ASSERT_TRUE(kept);
  EXPECT_NE(kept->find("not protected text"), std::string::npos);
}

TEST(Login, WithAnEmptyCredentialKeyNothingIsSaved) {
  AppHarness h;
  h.remote().AddAccount(kUser, kPass);
  platform::AppSettings().Set("credential_key", "");
  h.Load("LoginScene");
  h.Frames(1);
  h.Type("Login/username", kUser);
  h.Type("Login/pass1", kPass);
  h.Click("Login/Login");
  // The login itself must still succeed; being unable to save the credentials is logged and does
  // not keep the player out.
  ASSERT_TRUE(h.WaitForScene("Mainscen"));
  EXPECT_FALSE(platform::PlayerPrefs::HasKey("Usernames"));
  EXPECT_FALSE(platform::PlayerPrefs::HasKey("Pass1s"));
  EXPECT_TRUE(
      h.logs().ContainsSubstring("Credentials not saved: the setting credential_key is empty"));
}

TEST(Login, ATypedLoginSavesExactlyTheTypedTextsAndTheNextStartUsesThem) {
  // Persian digits and letters, a hyphen and a space check that the texts survive encryption and
  // decryption byte for byte, with no trimming or digit conversion.
  const std::string user = "۰۹۱۲۳۴۵۶۷۸۹", pass = "رمز-عبور ۱";
  // These live outside the inner block because the first harness ends with it; they carry the
  // saved entries over to the second run.
  std::string savedUser, savedPass;
  {
    AppHarness h;
    h.remote().AddAccount(user, pass);
    h.Load("LoginScene");
    h.Frames(1);
    h.Type("Login/username", user);
    h.Type("Login/pass1", pass);
    h.Click("Login/Login");
    ASSERT_TRUE(h.WaitForScene("Mainscen"));
    savedUser = platform::PlayerPrefs::GetString("Usernames");
    savedPass = platform::PlayerPrefs::GetString("Pass1s");
    EXPECT_NE(savedPass, pass);
    EXPECT_EQ(SimpleEncryption::Decrypt(savedUser), user);
    EXPECT_EQ(SimpleEncryption::Decrypt(savedPass), pass);
    EXPECT_FALSE(h.logs().ContainsSubstring(pass));
  }
  AppHarness next;
  next.remote().AddAccount(user, pass);
  // The entries go back as they were saved, already encrypted. Encrypting them again would make
  // the login use the wrong texts.
  platform::PlayerPrefs::SetString("Usernames", savedUser);
  platform::PlayerPrefs::SetString("Pass1s", savedPass);
  next.Load("Introscene");
  EXPECT_TRUE(next.WaitForScene("Mainscen", 3));
  EXPECT_EQ(next.Calls("Login"), 1);
}

TEST(Login, ARefusedTypedLoginShowsTheErrorPanelAndSavesNothing) {
  AppHarness h;
  h.remote().AddAccount(kUser, kPass);
  h.Load("LoginScene");
  h.Frames(1);
  h.Type("Login/username", kUser);
  h.Type("Login/pass1", "wrong-pass");
  h.Click("Login/Login");
  h.Wait(0.5);
  // The ending "2" tells a refused typed login from a refused saved one, which logs " saved Login
  // failed!".
  EXPECT_TRUE(h.logs().Contains("Login failed!2"));
  EXPECT_TRUE(h.IsShown("Login/Loginerrorr"));
  EXPECT_FALSE(h.IsShown("Login/connecting"));
  EXPECT_FALSE(platform::PlayerPrefs::HasKey("Usernames"));
  EXPECT_FALSE(h.logs().ContainsSubstring("wrong-pass"));
}

TEST(Login, AFailedSessionWriteShowsTheErrorPanelAndTryAgainGoesOn) {
  AppHarness h;
  h.remote().AddAccount(kUser, kPass);
  h.SaveCredentials(kUser, kPass);
  // Only the session write fails. The login before it is accepted, yet the player sees the same
  // error panel as after a refusal.
  h.remote().SetMode("UpdateRow sessionid/data/", Mode::Fail);
  h.Load("Introscene");
  h.Wait(2);
  EXPECT_TRUE(h.logs().Contains("Update failed!"));
  EXPECT_TRUE(h.IsShown("Login/Loginerrorr"));
  EXPECT_FALSE(h.IsShown("Login/connecting"));
  EXPECT_FALSE(h.IsShown("Login/loading"));
  EXPECT_EQ(h.runtime().activeScene(), "Introscene");

  h.remote().SetMode("UpdateRow sessionid/data/", Mode::Answer);
  h.Click("Login/Loginerrorr/TryAgain");
  EXPECT_TRUE(h.WaitForScene("Mainscen"));
  // TryAgain starts over from the login instead of repeating just the failed write, hence the
  // second call.
  EXPECT_EQ(h.Calls("Login"), 2);
}

TEST(Login, ASessionNumberWrittenEarlierInTheRunOpensTheHubAtThePagesFirstFrame) {
  AppHarness h;
  h.Load("LoginScene");
  h.Frames(1);  // the holder starts and draws the number
  ASSERT_NE(Sessionid::Instance, nullptr);
  // Stands in for a completed session write, so the page can be tested without a login.
  Sessionid::Instance->idok = true;
  ASSERT_EQ(h.driver().Load("LoginScene"), "");
  h.Frames(1);
  EXPECT_EQ(h.runtime().activeScene(), "Mainscen");
  // The page clears the flag as it uses it; left set, it would send the next visit to a login page
  // straight to the hub.
  EXPECT_FALSE(Sessionid::Instance->idok);
}

TEST(Login, TheFirstSessionHolderOutlivesSceneChangesAndKeepsItsNumber) {
  AppHarness h;
  // A fixed seed makes the drawn number repeatable from run to run.
  engine::Random::InitState(99);
  h.Load("Introscene");
  h.Frames(1);
  Sessionid* first = Sessionid::Instance;
  ASSERT_NE(first, nullptr);
  int32_t number = first->gamesid;
  h.Frames(2);  // no saved credentials: on to "Register", which brings its own holder
  ASSERT_EQ(h.runtime().activeScene(), "Register");
  ASSERT_EQ(h.driver().Load("LoginScene"), "");
  h.Frames(2);
  EXPECT_EQ(Sessionid::Instance, first);
  EXPECT_EQ(first->gamesid, number);
  // Comparing Instance alone would miss a second holder living on beside the first, so the live
  // objects are counted, skipping empty slots and destroyed objects.
  int holders = 0;
  for (auto& o : h.runtime().objects())
    if (o && !o->destroyed() && o->GetComponent<Sessionid>()) ++holders;
  EXPECT_EQ(holders, 1);
}

TEST(Login, AServerThatCannotBeReachedIsNotAWrongPassword) {
  struct Case {
    const char* answer;
    Mode login;
    const char* shown;
    const char* hidden;
  };
  // The cases mirror each other: the panel one answer must show is the one the other must keep
  // hidden.
  const Case cases[] = {
      {"the service refuses the password", Mode::Fail, "Login/Loginerrorr", "Login/noserver"},
      {"the service cannot be reached", Mode::Unreachable, "Login/noserver", "Login/Loginerrorr"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.answer);
    AppHarness h;
    h.remote().AddAccount(kUser, kPass);
    h.remote().SetMode(testing_support::FakeRemoteData::Op::Login, c.login);
    h.Load("LoginScene");
    h.Frames(1);
    h.Type("Login/username", kUser);
    h.Type("Login/pass1", kPass);
    h.Click("Login/Login");
    h.Frames(2);
    EXPECT_TRUE(h.IsShown(c.shown));
    EXPECT_FALSE(h.IsShown(c.hidden));
    // Try again once the service answers: the player gets in.
    h.remote().SetMode(testing_support::FakeRemoteData::Op::Login, Mode::Answer);
    // TryAgain sits inside whichever panel is shown. Here it only leads back to the form, which
    // still holds the typed texts, so Login is clicked without typing again.
    h.Click(std::string(c.shown) + "/TryAgain");
    h.Click("Login/Login");
    EXPECT_TRUE(h.WaitForScene("Mainscen"));
  }
}
