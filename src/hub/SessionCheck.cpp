/*
 * Compares the session number in the account's server row with the one this run holds, and lets a
 * guarded operation go on only when nothing speaks against it. CheckSession runs ReadSession
 * inside net::Guarded and turns its answer into one of three endings.
 */
#include "hub/SessionCheck.h"

#include "accounts/Sessionid.h"
#include "platform/net/RemoteClient.h"
#include "records/Sessionid.h"

namespace hub {

void ReadSession(std::function<void(SessionState)> then) {
  platform::RemoteData& remote = platform::Remote();
  records::Sessionid filter;
  filter.user_id = remote.CurrentUserId();
  remote.ReadOneRow<records::Sessionid>(
      filter, [then = std::move(then)](records::Sessionid row, bool ok) {
        const accounts::Sessionid* holder = accounts::Sessionid::Instance;
        // The read's success is tested before row is looked at, so a failed read never counts as a
        // foreign session. A sid of 7 against a gamesid of 8 gives Elsewhere.
        then(!ok                                    ? SessionState::Unknown
             : holder && row.sid != holder->gamesid ? SessionState::Elsewhere
                                                    : SessionState::Ours);
      });
}

void CheckSession(net::RetryFlag flag, std::function<void()> onMatch,
                  std::function<void()> onStop) {
  net::Guarded([](auto answer) { ReadSession(answer); },
               [flag, onMatch = std::move(onMatch), onStop = std::move(onStop)](SessionState s) {
                 switch (s) {
                   case SessionState::Unknown:
                     net::EndGuarded(flag, false);
                     break;
                   case SessionState::Elsewhere:
                     accounts::Sessionid::Instance->EndSession();
                     net::RefreshBusyMessage();
                     break;
                   case SessionState::Ours:
                     onMatch();
                     // Returning here keeps onStop from running after onMatch; the other cases
                     // break and reach it.
                     return;
                 }
                 if (onStop) onStop();
               });
}

}  // namespace hub
