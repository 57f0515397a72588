#pragma once
// The shared steps of every guarded server operation (the hub's Player read and write, and the
// money screens' reads and writes). An operation is pending from the moment it raises its retry
// flag until its last request has been answered and the flag is down; the busy message covers the
// screen exactly while any operation is pending.
//
// The life of an operation, in steps:
//   1. BeginGuarded(flag) raises the operation's retry flag;
//   2. and shows the busy message;
//   3. offline (as the connection watch believes), it shows the net-out panel and the operation
//      stops there, flag and message up, for the watch to re-run;
//   4. online, it hides the net-out panel and the operation goes on;
//   5. each request goes out through Guarded (or ReadOwnRow), which counts it pending until its
//      answer arrives, answered or failed;
//   6. the answer that settles the operation ends it with EndGuarded(flag, ok), the one way an
//      operation ends: the flag goes down on success and stays up on failure (the watch may
//      re-run it), the net-out panel goes on success, and the busy message stays exactly while
//      something is still pending.
//
//   if (!net::BeginGuarded(flag)) return;                                    // steps 1 to 4
//   net::Guarded(flag, [&](auto answer) { remote.UpdateRow(row, answer); },  // step 5
//                [](bool ok) { return ok; });                                // step 6
//
// Without a registered watch the phone counts as online, flags are not kept and nothing counts
// as pending; without an overlay canvas there is no busy message or net-out panel to show.

#include <functional>
#include <utility>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "net/Connectiontry.h"
#include "platform/net/RemoteClient.h"

namespace net {

using RetryFlag = bool Connectiontry::*;

/// Steps 1 to 4: raises the operation's retry flag and shows the busy message.
/// When the watch believes the phone is offline, shows the net-out panel and returns false (the
/// operation stops; flag and message stay); otherwise hides the net-out panel and returns true.
bool BeginGuarded(RetryFlag flag);
/// A guarded request has been sent: it counts as pending until AnswerArrived. Guarded calls it.
void RequestSent();
/// The answer of a request counted by RequestSent has arrived (whatever it says).
void AnswerArrived();
/// Step 6: ends a guarded operation, or a step of it whose answer settles the flag: success lowers
/// the flag and hides the net-out panel; failure raises the flag and grants the watch a re-run.
/// Then the busy message is shown exactly while a guarded operation is still pending.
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

/// Step 5: sends one request, `request(answer)`, counted pending until `answer` runs; then hands
/// the answer's values to onAnswer, which goes on with the operation or ends it.
template <class Request, class OnAnswer>
void Guarded(Request&& request, OnAnswer onAnswer) {
  RequestSent();
  std::forward<Request>(request)([onAnswer = std::move(onAnswer)](auto&&... answer) mutable {
    AnswerArrived();
    onAnswer(std::forward<decltype(answer)>(answer)...);
  });
}

/// Steps 5 and 6 for a request whose answer settles the operation: onAnswer returns whether it
/// succeeded, and the operation ends with EndGuarded(flag, that).
template <class Request, class OnAnswer>
void Guarded(RetryFlag flag, Request&& request, OnAnswer onAnswer) {
  Guarded(std::forward<Request>(request),
          [flag, onAnswer = std::move(onAnswer)](auto&&... answer) mutable {
            EndGuarded(flag, onAnswer(std::forward<decltype(answer)>(answer)...));
          });
}

/// Step 5 for the signed-in player's own row of a record type (R::kApi), read for the component
/// `owner`. When the owner has gone meanwhile, nothing more happens. Without a row, logs the
/// warning "No results!" and runs onMissing, by default the end of the operation as failed
/// (EndGuarded(flag, false)); otherwise hands the row to onRow, which goes on or ends it.
template <class R, class C>
void ReadOwnRow(RetryFlag flag, engine::Ref<C> owner, std::function<void(C&, const R&)> onRow,
                std::function<void(C&)> onMissing = {}) {
  R filter;
  filter.user_id = platform::Remote().CurrentUserId();
  Guarded([&filter](auto answer) { platform::Remote().ReadRows<R>(filter, std::move(answer)); },
          [flag, owner, onRow = std::move(onRow),
           onMissing = std::move(onMissing)](const std::vector<R>& rows) {
            if (!owner) return;
            if (!rows.empty()) return onRow(*owner, rows.front());
            engine::Debug::LogWarning("No results!");
            if (onMissing)
              onMissing(*owner);
            else
              EndGuarded(flag, false);
          });
}

}  // namespace net
