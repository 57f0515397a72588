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
        net::ShowBusyMessage(false);
        if (!self) return;
        if (!ok) {
          self->gameObject()->SetActive(false);
          return;
        }
        accounts::Sessionid* holder = accounts::Sessionid::Instance;
        if (holder && row.sid != holder->gamesid) {
          platform::Remote().Logout();
          if (holder->Samesession) holder->Samesession->SetActive(true);
        }
      });
}

}  // namespace money
