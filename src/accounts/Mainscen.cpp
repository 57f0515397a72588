/*
 * Shows the player's balances and the availability code, and writes the balances back on request.
 * Read fetches the Player row first, because its gameup value selects the Gamesit row fetched
 * next. The fields coin and diamondc carry the last read values into OnUpdateButtonClick, and a
 * successful write starts another Read.
 */
#include "accounts/Mainscen.h"

#include "accounts/SavedCredentials.h"
#include "engine/Log.h"
#include "engine/SceneManager.h"
#include "engine/Widgets.h"
#include "net/CanvasMessageManager.h"
#include "platform/System.h"
#include "platform/net/RemoteClient.h"
#include "records/Gamesit.h"
#include "records/Player.h"
#include "records/SceneNames.h"

namespace accounts {

namespace {

void ShowBusyMessage(bool on) {
  if (net::CanvasMessageManager* canvas = net::CanvasMessageManager::Instance)
    canvas->SetMessageActive(on);
}

}  // namespace

Mainscen* Mainscen::instance = nullptr;

void Mainscen::Awake() {
  // The first instance keeps the slot; a later one still works but is not the one Readfar reaches.
  if (!instance) instance = this;
}

void Mainscen::OnDestroy() {
  // Only the registered instance clears the slot, so destroying a second one leaves the first
  // reachable.
  if (instance == this) instance = nullptr;
}

void Mainscen::OnEnable() {
  platform::RemoteData& remote = platform::Remote();
  remote.SetDiagnosticLogging(true);
  usertxt->text = remote.CurrentUserName();
  ShowBusyMessage(true);
  Read();
}

void Mainscen::Read() {
  records::Player filter;
  filter.user_id = platform::Remote().CurrentUserId();
  engine::Ref<Mainscen> self(this);
  platform::Remote().ReadRows<records::Player>(filter, [self](std::vector<records::Player> rows) {
    if (!self) return;
    if (rows.empty()) {
      engine::Debug::LogWarning("No results!");
      self->updateok = false;
      ShowBusyMessage(false);
      return;
    }
    const records::Player& p = rows.front();
    self->coin = p.gold;
    self->diamondc = p.diamond;
    self->goldtext->text = std::to_string(p.gold);
    self->diamondtext->text = std::to_string(p.diamond);
    self->updateok = true;
    // The busy message stays on through this second request and is cleared by its answer.
    records::Gamesit site;
    site.id = p.gameup;
    platform::Remote().ReadRows<records::Gamesit>(
        site, [self](std::vector<records::Gamesit> sites) {
          if (!self) return;
          ShowBusyMessage(false);
          // Without a matching row, versit and warcondition keep their earlier values; versit
          // starts at 404.
          if (sites.empty()) return;
          self->versit = sites.front().upcondition;
          self->warcondition = sites.front().warncondition;
          // Code 111 turns needupdatetxt on and serverbusytxt off, and 404 does the reverse; other
          // codes leave both objects as they are.
          if (self->versit == 111 || self->versit == 404) {
            self->needupdatetxt->SetActive(self->versit == 111);
            self->serverbusytxt->SetActive(self->versit == 404);
          }
        });
  });
}

void Mainscen::OnUpdateButtonClick() {
  // Lowered while the write is in flight, so updateok does not show an earlier success as this
  // one's.
  updateok = false;
  ShowBusyMessage(true);
  platform::RemoteData& remote = platform::Remote();
  records::Player p;
  p.user_id = remote.CurrentUserId();
  p.name = remote.CurrentUserName();
  // The balances come from the last read, not from the displayed texts.
  p.gold = coin;
  p.diamond = diamondc;
  p.gameup = 1;
  engine::Ref<Mainscen> self(this);
  remote.UpdateRow(p, [self](bool ok) {
    if (!self) return;
    engine::Debug::Log(ok ? "Update done!" : "Update failed!");
    self->updateok = ok;
    if (ok) self->Read();
    ShowBusyMessage(false);
  });
}

void Mainscen::ClearUserData() {
  SavedCredentials::Clear();
  engine::SceneManager::LoadScene(records::scene::kIntroscene);
}

void Mainscen::Readfar() {
  if (instance) instance->Read();
}

void Mainscen::QuitGame() {
  platform::System::Quit();
}

}  // namespace accounts
