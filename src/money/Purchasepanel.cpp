#include "money/Purchasepanel.h"

#include "accounts/Sessionid.h"
#include "engine/GameObject.h"
#include "net/GuardedOperation.h"
#include "platform/RemoteClient.h"
#include "records/Sessionid.h"

namespace money {

void Purchasepanel::OnEnable() {
  net::ShowBusyMessage(true);
  records::Sessionid filter;
  filter.user_id = platform::Remote().CurrentUserId();
  engine::Ref<Purchasepanel> self(this);
  platform::Remote().ReadOneRow<records::Sessionid>(
      "sessionid/data/", filter, [self](records::Sessionid row, bool ok) {
        net::RefreshBusyMessage();  // never uncovers a guarded operation still pending
        if (!self) return;
        if (!ok) {
          self->gameObject()->SetActive(false);
          return;
        }
        accounts::Sessionid* holder = accounts::Sessionid::Instance;
        if (holder && row.sid != holder->gamesid) holder->EndSession();
      });
}

}  // namespace money
