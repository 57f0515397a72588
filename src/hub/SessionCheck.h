#pragma once
// The single-session rule: before a guarded read or write, the session number stored on the
// server for the account must be this run's.

#include <functional>

#include "net/GuardedOperation.h"

namespace hub {

/// What the account's Sessionid row says of this run's session.
enum class SessionState {
  Ours,       // its sid is this run's number (or no session holder lives)
  Elsewhere,  // another run has signed in since
  Unknown     // the row could not be read
};

/// Reads the account's Sessionid row and hands over what it says; nothing else is done.
void ReadSession(std::function<void(SessionState)> then);

/// Reads the account's Sessionid row (a guarded request). When its sid is this run's number,
/// runs onMatch. When it is another, logs the client out, shows the signed-in-elsewhere notice
/// and abandons the operation (its flag stays raised), then runs onStop. When the row cannot be
/// read, ends the operation as failed (flag raised, a re-run granted), then runs onStop.
void CheckSession(net::RetryFlag flag, std::function<void()> onMatch,
                  std::function<void()> onStop = {});

}  // namespace hub
