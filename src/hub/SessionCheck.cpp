#include "hub/SessionCheck.h"

#include "accounts/Sessionid.h"
#include "platform/RemoteClient.h"
#include "records/Sessionid.h"

namespace hub {

void CheckSession(net::RetryFlag flag, std::function<void()> onMatch,
                  std::function<void()> onStop) {
  platform::RemoteData& remote = platform::Remote();
  records::Sessionid filter;
  filter.user_id = remote.CurrentUserId();
  net::RequestSent();
  remote.ReadOneRow<records::Sessionid>(
      "sessionid/data/", filter,
      [flag, onMatch = std::move(onMatch), onStop = std::move(onStop)](records::Sessionid row,
                                                                       bool ok) {
        net::AnswerArrived();
        if (!ok) {
          net::EndGuarded(flag, false);
          if (onStop) onStop();
          return;
        }
        accounts::Sessionid* holder = accounts::Sessionid::Instance;
        if (holder && row.sid != holder->gamesid) {
          holder->EndSession();
          net::RefreshBusyMessage();
          if (onStop) onStop();
          return;
        }
        onMatch();
      });
}

}  // namespace hub
