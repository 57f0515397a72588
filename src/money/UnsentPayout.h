#pragma once
// The payout request whose gold has been taken off but which the server has not acknowledged,
// kept in the preferences beside the hub's kept Player write (hub/UnsentWrite.h). It is set
// before the hub keeps the deducting record, and that keep saves both in one replacement of the
// preferences file: a quit at any moment leaves either neither or both, so a deduction never goes
// out without its request. It is forgotten once the server holds the request.

#include <optional>

#include "records/Withdraw.h"

namespace money::UnsentPayout {

/// The preferences key of the kept request.
inline constexpr const char* kKey = "UnsentPayoutRequest";

/// Sets the request as the kept one; it is saved by the next save of the preferences (the hub's
/// keep of the deducting record, which must follow at once).
void Keep(const records::Withdraw& row);
/// The kept request of the signed-in account; nothing when there is none (one of another account
/// stays kept; an unreadable one is deleted and logged).
std::optional<records::Withdraw> Load();
/// Deletes the kept request and saves the preferences.
void Forget();
/// Whether the stored row is the request itself (its write was taken, its answer lost).
bool Holds(const records::Withdraw& stored, const records::Withdraw& request);

}  // namespace money::UnsentPayout
