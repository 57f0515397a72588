/*
 * Adds scene changes to the shared diagnostic page: a successful login logs the account's details
 * and leaves for the next scene.
 */
#include "accounts/Intro.h"

#include "engine/Log.h"
#include "engine/SceneManager.h"
#include "engine/Widgets.h"
#include "platform/net/RemoteClient.h"
#include "records/SceneNames.h"

namespace accounts {

void Intro::Start() {
  // The base step has to run too, or diagnostic logging stays off and serverInUse stays unfilled.
  DiagnosticPage::Start();
  // The letters are spaced exactly as stored.
  testtext->text = "مشکل ا تصال و و ر و د برا ی  به شبکه";
}

void Intro::SwitchToRegisterscene() {
  engine::SceneManager::LoadScene(records::scene::kRegister);
}

void Intro::LoginDone() {
  const platform::RemoteData& remote = platform::Remote();
  engine::Debug::Log("Login done!");
  engine::Debug::Log("Registered: " + remote.RegDate());
  engine::Debug::Log("Last access: " + remote.LogDate());
  engine::Debug::Log("The strings are exactly the same.");
  engine::Debug::Log("usernames: " + remote.CurrentUserName());
  engine::SceneManager::LoadScene(records::scene::kIntro1);
}

std::string Intro::UpdateName() const {
  // Takes the signed-in name rather than txtName, so editing that field does not rename the row.
  return platform::Remote().CurrentUserName();
}

}  // namespace accounts
