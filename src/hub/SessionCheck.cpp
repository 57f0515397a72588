#include "hub/SessionCheck.h"

#include "accounts/Sessionid.h"
#include "platform/RemoteClient.h"
#include "records/Sessionid.h"

namespace hub {

void CheckSession(net::RetryFlag flag, std::function<void()> onMatch) {
  platform::RemoteData& remote = platform::Remote();
  records::Sessionid filter;
  filter.user_id = remote.CurrentUserId();
  remote.ReadOneRow<records::Sessionid>(
      "sessionid/data/", filter,
      [flag, onMatch = std::move(onMatch)](records::Sessionid row, bool ok) {
        if (!ok) {
          net::SetRetryFlag(flag, true);
          return;
        }
        accounts::Sessionid* holder = accounts::Sessionid::Instance;
        if (holder && row.sid != holder->gamesid) {
          platform::Remote().Logout();
          if (holder->Samesession) holder->Samesession->SetActive(true);
          return;
        }
        onMatch();
      });
}

}  // namespace hub
