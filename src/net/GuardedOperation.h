#pragma once
// The shared steps of every guarded server operation (see Connectiontry.h for the contract).
// Without a registered watch the phone counts as online and flags are not kept; without an
// overlay canvas there is no busy message or net-out panel to show.

#include "net/Connectiontry.h"

namespace net {

using RetryFlag = bool Connectiontry::*;

/// Steps 1 to 4: raises the operation's retry flag and shows the busy message; when the watch
/// believes the phone is offline returns false (the operation stops, flag and message stay);
/// otherwise hides the net-out panel and returns true.
bool BeginGuarded(RetryFlag flag);
/// Raises or lowers a retry flag on the registered watch.
void SetRetryFlag(RetryFlag flag, bool raised);
/// Shows or hides the overlay's busy message.
void ShowBusyMessage(bool shown);
/// Hides the overlay's net-out panel.
void HideNetout();

}  // namespace net
