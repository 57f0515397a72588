#pragma once
// The single-session rule: before a guarded read or write, the session number stored on the
// server for the account must be this run's.

#include <functional>

#include "net/GuardedOperation.h"

namespace hub {

/// Reads the account's Sessionid row. When its sid is this run's number, runs onMatch. When it
/// is another, logs the client out, shows the signed-in-elsewhere notice and abandons the
/// operation (its flag stays raised). When the row cannot be read, raises flag and stops.
void CheckSession(net::RetryFlag flag, std::function<void()> onMatch);

}  // namespace hub
