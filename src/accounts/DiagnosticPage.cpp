/*
 * Runs the login, row read and row write that the diagnostic screens have in common. Logintry
 * hands its outcome to LoginDone or LoginRefused of the derived screen, and the write asks that
 * screen for the name through UpdateName. Read and write both use the user id the remote client
 * currently reports.
 */
#include "accounts/DiagnosticPage.h"

#include "engine/Log.h"
#include "engine/Widgets.h"
#include "platform/net/RemoteClient.h"
#include "records/Player.h"
#include "records/TextParts.h"

namespace accounts {

void DiagnosticPage::Start() {
  platform::Remote().SetDiagnosticLogging(true);
  if (serverInUse) serverInUse->text = platform::ServiceInUse();
}

void DiagnosticPage::Logintry() {
  engine::Ref<DiagnosticPage> self(this);
  platform::Remote().Login(username->text(), pass1->text(), [self](bool ok) {
    if (!self) return;
    if (ok) return self->LoginDone();
    engine::Debug::Log("Login failed!");
    self->LoginRefused();
  });
}

void DiagnosticPage::OnReadButtonClick() {
  records::Player filter;
  filter.user_id = platform::Remote().CurrentUserId();
  engine::Ref<DiagnosticPage> self(this);
  platform::Remote().ReadRows<records::Player>(filter, [self](std::vector<records::Player> rows) {
    if (!self) return;
    if (rows.empty()) return engine::Debug::LogWarning("No results!");
    self->txtName->SetText(rows.front().name);
    self->txtGold->SetText(std::to_string(rows.front().gold));
  });
}

void DiagnosticPage::OnUpdateButtonClick() {
  // Both numbers are parsed before the row is built, so gold "12" with game row "x" sends nothing
  // rather than half an update.
  std::optional<int32_t> gold = records::ParseInt32(txtGold->text());
  std::optional<int32_t> gameup = records::ParseInt32(txtWeapoenID->text());
  if (!gold || !gameup)
    return engine::Debug::LogWarning("Gold and game row must be whole numbers.");
  platform::RemoteData& remote = platform::Remote();
  records::Player p;
  p.user_id = remote.CurrentUserId();
  p.name = UpdateName();
  p.gold = *gold;
  p.gameup = *gameup;
  // This callback only logs and captures nothing, so it needs no Ref guard.
  remote.UpdateRow(p, [](bool ok) { engine::Debug::Log(ok ? "Update done!" : "Update failed!"); });
}

}  // namespace accounts
