/*
 * Creates an account, logs into it and fills its first records before entering the main scene. The
 * steps run as a chain of callbacks: checks, Register, Login, then the Player, Purchase and
 * Withdraw rows, each started by the success of the one before. The session number is written
 * alongside the rows, and FinishWhenSessionWritten joins the two branches. A failure after the
 * login goes through StepFailed, which raises neednewreg and leaves the account registered.
 */
#include "accounts/Registerscene.h"

#include "accounts/Sessionid.h"
#include "engine/Log.h"
#include "engine/SceneManager.h"
#include "engine/Widgets.h"
#include "platform/LocalClock.h"
#include "platform/System.h"
#include "platform/net/RemoteClient.h"
#include "platform/text/UnicodeText.h"
#include "records/Player.h"
#include "records/Purchase.h"
#include "records/SceneNames.h"
#include "records/StakeStatsText.h"
#include "records/ThreeCounterText.h"
#include "records/Withdraw.h"

namespace accounts {

void Registerscene::Start() {
  dmodelinfo = platform::System::DeviceModel();
}

bool Registerscene::IsValidPhoneNumber(const std::string& text) {
  // The whole text has to match, so ten or twelve digits, or a space among eleven, are refused.
  return platform::UnicodeText::FullMatch(text, "\\d{11}");
}

void Registerscene::PhonenoCheck() {
  if (!IsValidPhoneNumber(username->text())) {
    Phoneerror->SetActive(true);
    return;
  }
  SaveInputField();
}

void Registerscene::SaveInputField() {
  // These copies feed the registration, the saved credentials and the referrer later in the chain.
  usernames = username->text();
  pass1s = pass1->text();
  pass2s = pass2->text();
  enteredinviteCodes = enteredinviteCode->text();
  // Length is counted in UTF-16 units, so six plain letters pass and five do not, while a
  // character outside the basic plane counts as two.
  bool longEnough = platform::UnicodeText::Utf16Length(pass1s) > 5;
  // Neither check returns early, so "abc" against "abd" raises both messages at once.
  if (!longEnough) passlenghterror->SetActive(true);
  if (pass1s != pass2s) {
    engine::Debug::Log("The strings are different.");
    passnotmatch->SetActive(true);
  }
  if (pass1s != pass2s || !longEnough) {
    connecting->SetActive(false);
    return;
  }
  connecting->SetActive(true);
  engine::Ref<Registerscene> self(this);
  platform::Remote().Register(usernames, pass1s, [self](bool ok) {
    if (!self) return;
    if (!ok) {
      engine::Debug::Log("Registration failed!");
      self->usernamerepeat->SetActive(true);
      self->connecting->SetActive(false);
      return;
    }
    engine::Debug::Log("Registration done!");
    self->Logintry();
  });
}

void Registerscene::Logintry() {
  engine::Ref<Registerscene> self(this);
  platform::Remote().Login(username->text(), pass1->text(), [self](bool ok) {
    if (!self) return;
    if (!ok) {
      engine::Debug::Log("Login failed!");
      self->neednewreg->SetActive(true);
      return;
    }
    self->SaveUserData(self->usernames, self->pass1s);
    // Both halves of the join are reset before either write starts, so a quick answer cannot be
    // overwritten by this setup.
    self->sessionWrite_ = SessionWrite::Pending;
    self->recordsWritten_ = false;
    // Without a holder there is no number to write, so that half counts as done and the records
    // alone decide.
    if (Sessionid::Instance)
      Sessionid::Instance->Sessionidgen([self](bool written) {
        if (!self) return;
        self->sessionWrite_ = written ? SessionWrite::Done : SessionWrite::Failed;
        self->FinishWhenSessionWritten();
      });
    else
      self->sessionWrite_ = SessionWrite::Done;
    // Starts without waiting for the session write; whichever branch ends last finishes the
    // registration.
    self->Writetheserver();
  });
}

void Registerscene::Writetheserver() {
  connecting->SetActive(true);
  platform::RemoteData& remote = platform::Remote();
  records::Player p;
  p.user_id = remote.CurrentUserId();
  p.name = remote.CurrentUserName();
  p.gold = 0;
  p.diamond = 0;
  p.gameup = 1;
  p.inGame = "NewUser";
  // Every counter zero: all seven stake groups, and the three-counter form.
  p.tower = p.Stack = records::StakeStatsText().Write();
  p.dunk = p.Game = records::ThreeCounterText::Write(0, 0, 0);
  p.dmodel = dmodelinfo;
  engine::Ref<Registerscene> self(this);
  remote.UpdateRow(p, [self](bool ok) {
    if (!self) return;
    if (!ok) return self->StepFailed();
    engine::Debug::Log(" Player Update done!");
    self->WritePurchase();
  });
}

void Registerscene::WritePurchase() {
  platform::RemoteData& remote = platform::Remote();
  records::Purchase p;
  p.user_id = remote.CurrentUserId();
  p.user_name = remote.CurrentUserName();
  p.referrer = enteredinviteCodes;
  p.time = platform::LocalClock::NowText();
  engine::Ref<Registerscene> self(this);
  remote.UpdateRow(p, [self](bool ok) {
    if (!self) return;
    if (!ok) return self->StepFailed();
    engine::Debug::Log("Update done!");
    self->Writewithdraw();
  });
}

void Registerscene::Writewithdraw() {
  platform::RemoteData& remote = platform::Remote();
  records::Withdraw w;
  w.user_id = remote.CurrentUserId();
  w.user_name = remote.CurrentUserName();
  w.time = platform::LocalClock::NowText();
  w.phoneno = username->text();
  engine::Ref<Registerscene> self(this);
  remote.UpdateRow(w, [self](bool ok) {
    if (!self) return;
    if (!ok) return self->StepFailed();
    engine::Debug::Log("Update done!");
    // Set only after the last of the three rows, so a failure in an earlier row keeps the main
    // scene from loading.
    self->recordsWritten_ = true;
    self->FinishWhenSessionWritten();
  });
}

void Registerscene::FinishWhenSessionWritten() {
  // Called from both branches. If the session write ends first, recordsWritten_ is still false and
  // this returns; the Withdraw answer then calls again and gets through. In the other order,
  // Pending holds it back until the session answer.
  if (!recordsWritten_ || sessionWrite_ == SessionWrite::Pending) return;
  // Cleared so that a further call cannot finish the same registration twice.
  recordsWritten_ = false;
  // A failed session write is reported here, after the records are in, rather than when its answer
  // arrives.
  if (sessionWrite_ == SessionWrite::Failed) return StepFailed();
  engine::SceneManager::LoadScene(records::scene::kMainscen);
}

void Registerscene::StepFailed() {
  engine::Debug::Log("Update failed!");
  neednewreg->SetActive(true);
}

void Registerscene::SaveUserData(const std::string& user, const std::string& pass) {
  SavedCredentials::Save(user, pass);
}

void Registerscene::Dissmiss() {
  passnotmatch->SetActive(false);
  usernamerepeat->SetActive(false);
}

void Registerscene::GotojustLoginscene() {
  engine::SceneManager::LoadScene(records::scene::kLoginScene);
}

void Registerscene::Gotologinscene() {}

void Registerscene::QuitGame() {
  platform::System::Quit();
}

}  // namespace accounts
