#pragma once
// The shared steps of every guarded server operation (the hub's Player read and write, and the
// money screens' reads and writes). An operation is pending from the moment it raises its retry
// flag until its last request has been answered and the flag is down; the busy message covers the
// screen exactly while any operation is pending.
//
// The life of an operation, in calls:
//   if (!BeginGuarded(flag)) return;        // flag up, busy message; offline: stop here
//   RequestSent();  send(...);              // each request, answered or not, is counted
//   ... in the answer:  AnswerArrived();  EndGuarded(flag, ok);
// EndGuarded is the one way an operation ends: it sets the flag (down on success, up on
// failure), grants the connection watch a re-run on failure, hides the net-out panel on
// success, and then shows the busy message exactly while something is still pending.
//
// Without a registered watch the phone counts as online, flags are not kept and nothing counts
// as pending; without an overlay canvas there is no busy message or net-out panel to show.

#include "net/Connectiontry.h"

namespace net {

using RetryFlag = bool Connectiontry::*;

/// Steps 1 to 4 of the contract: raises the operation's retry flag and shows the busy message.
/// When the watch believes the phone is offline, shows the net-out panel and returns false (the
/// operation stops; flag and message stay); otherwise hides the net-out panel and returns true.
bool BeginGuarded(RetryFlag flag);
/// A guarded request has been sent: it counts as pending until AnswerArrived.
void RequestSent();
/// The answer of a request counted by RequestSent has arrived (whatever it says).
void AnswerArrived();
/// Ends a guarded operation, or a step of it whose answer settles the flag: success lowers the
/// flag and hides the net-out panel; failure raises the flag and grants the watch a re-run. Then
/// the busy message is shown exactly while a guarded operation is still pending.
void EndGuarded(RetryFlag flag, bool ok);
/// Raises or lowers a retry flag on the registered watch, without touching the screen.
void SetRetryFlag(RetryFlag flag, bool raised);
/// Whether the flag is raised on the registered watch (false without one).
bool RetryFlagRaised(RetryFlag flag);
/// Whether any guarded operation is pending: a retry flag raised or a request unanswered.
bool GuardedPending();
/// Whether a guarded write is pending: a write's retry flag raised or a request unanswered.
bool GuardedWritePending();
/// Shows the busy message exactly while a guarded operation is pending.
void RefreshBusyMessage();
/// Shows or hides the overlay's busy message.
void ShowBusyMessage(bool shown);
/// Shows or hides the overlay's net-out panel.
void ShowNetout(bool shown);
inline void HideNetout() {
  ShowNetout(false);
}

}  // namespace net
