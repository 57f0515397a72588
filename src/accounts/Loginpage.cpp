/*
 * Signs the player in, from saved or typed credentials, and holds the page until the session
 * number is written. Both login paths meet in StartSession, which chains the kept write and the
 * new session number. Success is not reported by a callback: Update polls the shared Sessionid
 * holder for it. Failures along the way end in LoginRefused.
 */
#include "accounts/Loginpage.h"

#include "accounts/Sessionid.h"
#include "engine/Log.h"
#include "engine/SceneManager.h"
#include "engine/Widgets.h"
#include "platform/net/RemoteClient.h"
#include "records/SceneNames.h"

namespace accounts {

void Loginpage::Start() {
  auto [user, pass] = LoadUserData();
  if (user && pass) Invoke([this] { SavedLogintry(); }, 1.0f);
}

void Loginpage::Update() {
  Sessionid* holder = Sessionid::Instance;
  if (!holder || !holder->idok) return;
  // The flag is lowered before the scene loads, so one successful session write triggers one load.
  holder->idok = false;
  engine::SceneManager::LoadScene(records::scene::kMainscen);
}

std::pair<std::optional<std::string>, std::optional<std::string>> Loginpage::LoadUserData() {
  SavedCredentials::Loaded saved = SavedCredentials::Load();
  if (saved.state == SavedCredentials::State::Present) return {saved.username, saved.password};
  // An unreadable entry is dropped and then handled like a missing one, so the next load does not
  // meet it again.
  if (saved.state == SavedCredentials::State::Unreadable) {
    engine::Debug::LogWarning("Saved user data is not valid protected text; it was deleted.");
    SavedCredentials::DropUnreadable();
  }
  connecting->SetActive(false);
  engine::Debug::LogError("User data not found.");
  if (!justLog) engine::SceneManager::LoadScene(records::scene::kRegister);
  loading->SetActive(false);
  return {std::nullopt, std::nullopt};
}

void Loginpage::SaveUserData(const std::string& user, const std::string& pass) {
  SavedCredentials::Save(user, pass);
}

void Loginpage::ClearUserData() {
  SavedCredentials::Clear();
}

void Loginpage::SavedLogintry() {
  connecting->SetActive(true);
  // Loaded afresh because the delayed call passes no values along. When nothing is saved,
  // LoadUserData has already hidden the indicator switched on above.
  auto [user, pass] = LoadUserData();
  if (!user || !pass) return;
  engine::Ref<Loginpage> self(this);
  platform::Remote().Login(*user, *pass, [self](bool ok) {
    if (!self) return;
    if (ok)
      self->StartSession();
    else
      self->LoginRefused(" saved Login failed!");
  });
}

void Loginpage::Logintry() {
  // Copies are taken before the request, so the pair saved on success is the pair that was sent,
  // even if the fields are edited meanwhile.
  usernames = username->text();
  pass1s = pass1->text();
  connecting->SetActive(true);
  engine::Ref<Loginpage> self(this);
  platform::Remote().Login(usernames, pass1s, [self](bool ok) {
    if (!self) return;
    if (!ok) {
      self->LoginRefused("Login failed!2");
      return;
    }
    self->StartSession();
    self->SaveUserData(self->usernames, self->pass1s);
  });
}

void Loginpage::Retrylogin() {
  Loginerrorr->SetActive(false);
  if (noserver) noserver->SetActive(false);
  // Asks the store directly, since LoadUserData would log an error and could leave for
  // registration when nothing is saved.
  if (SavedCredentials::Load().state == SavedCredentials::State::Present) SavedLogintry();
}

void Loginpage::SwitchToRegisterscene() {
  engine::SceneManager::LoadScene(records::scene::kRegister);
}

void Loginpage::StartSession() {
  engine::Ref<Loginpage> self(this);
  // Acts on failure only; success reaches the page through the holder's idok flag.
  auto reported = [self](bool ok) {
    if (self && !ok) self->LoginRefused("Update failed!");
  };
  // A booking kept from an earlier run goes out first, while the server still holds that run's
  // session number: once this run's number is written, the kept one could no longer be told
  // apart from a write of another device's session.
  auto written = [self, reported](bool ok) {
    // A failed kept write stops the chain here, so the session number it depends on is not
    // overwritten.
    if (!self) return;
    if (!ok)
      reported(false);
    else if (Sessionid::Instance)
      Sessionid::Instance->Sessionidgen(reported);
    else
      reported(false);
  };
  if (sendKeptWrite)
    sendKeptWrite(written);
  else
    written(true);
  if (sendKeptBookings) sendKeptBookings();
}

void Loginpage::LoginRefused(const char* logLine) {
  engine::Debug::Log(logLine);
  // A server that cannot be reached is not a wrong number or password.
  bool reached = platform::Remote().serviceReached() || !noserver;
  // False only when the service was not reached and a noserver panel exists; without that panel,
  // Loginerrorr stands in for both cases.
  Loginerrorr->SetActive(reached);
  if (noserver) noserver->SetActive(!reached);
  loading->SetActive(false);
  connecting->SetActive(false);
}

}  // namespace accounts
