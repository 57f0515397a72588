/*
 * Draws a session number in Start, sends it to the server under the current user's id, and closes
 * the session when told to. Start must have run before Sessionidgen, or the number sent would
 * still be 0.
 */
#include "accounts/Sessionid.h"

#include "engine/Random.h"
#include "engine/Singleton.h"
#include "platform/System.h"
#include "platform/net/RemoteClient.h"
#include "records/Sessionid.h"

namespace accounts {

Sessionid* Sessionid::Instance = nullptr;

void Sessionid::Awake() {
  engine::ClaimSurvivingInstance(Instance, this);
}

void Sessionid::Start() {
  gamesid = engine::Random::Range(10000000, 100000000);
  idok = false;
}

void Sessionid::OnDestroy() {
  engine::ReleaseInstance(Instance, this);
}

void Sessionid::Sessionidgen(std::function<void(bool success)> reported) {
  platform::RemoteData& remote = platform::Remote();
  records::Sessionid row;
  row.user_id = remote.CurrentUserId();
  row.sid = gamesid;
  engine::Ref<Sessionid> self(this);
  remote.UpdateRow(row, [self, reported = std::move(reported)](bool ok) {
    // The answer can outlive this component; then neither idok nor the caller's callback is
    // touched.
    if (!self) return;
    self->idok = ok;
    if (reported) reported(ok);
  });
}

void Sessionid::EndSession() {
  sessionEnded = true;
  platform::Remote().Logout();
  if (Samesession) Samesession->SetActive(true);
}

void Sessionid::QuitGame() {
  platform::System::Quit();
}

}  // namespace accounts
