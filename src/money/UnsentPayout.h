#pragma once
// The payout request the server has not answered yet, kept in the preferences with the
// idempotency key it is sent under: the server takes the gold off and opens the request in one
// booking, so a quit, a crash or a lost answer at any moment leaves either the kept request (sent
// again, booked once) or the booked one. It is forgotten once the server has booked or refused it;
// a sign-in sends a kept one too.

#include <functional>
#include <optional>
#include <string>

#include "records/Bookings.h"
#include "records/Withdraw.h"

namespace money::UnsentPayout {

/// The preferences key of the kept request.
inline constexpr const char* kKey = "UnsentPayoutRequest";

/// Keeps the request, to be sent under key, and saves the preferences.
void Keep(const records::Withdraw& row, const std::string& key);
/// The kept request of the signed-in account; nothing when there is none (one of another account
/// stays kept; an unreadable one is deleted and logged).
std::optional<records::Withdraw> Load();
/// Deletes the kept request and saves the preferences.
void Forget();
/// Sends the signed-in account's kept request under its key; forgets it once booked or refused
/// (a refusal logged as "Payout request dropped: the server refused it."), then done. Without
/// one, done(Done) at once with an empty outcome.
void Send(std::function<void(records::BookingAnswer, const records::PayoutOutcome&)> done);
/// Send, then a notice when the server refused the request.
void SendAndTell();

}  // namespace money::UnsentPayout
