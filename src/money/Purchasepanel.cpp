/*
 * Covers the screen with the busy message while the session row is read, then leaves the panel
 * open, hides it or ends the session.
 */
#include "money/Purchasepanel.h"

#include "accounts/Sessionid.h"
#include "engine/GameObject.h"
#include "hub/SessionCheck.h"
#include "net/GuardedOperation.h"

namespace money {

void Purchasepanel::OnEnable() {
  net::ShowBusyMessage(true);
  engine::Ref<Purchasepanel> self(this);
  hub::ReadSession([self](hub::SessionState s) {
    net::RefreshBusyMessage();  // never uncovers a guarded operation still pending
    // The busy message is refreshed before this test, so that happens even when the panel was
    // destroyed before the answer came.
    if (!self) return;
    if (s == hub::SessionState::Unknown)
      self->gameObject()->SetActive(false);
    else if (s == hub::SessionState::Elsewhere)
      accounts::Sessionid::Instance->EndSession();
  });
}

}  // namespace money
