#pragma once
// The server's books. Players write whole rows, so the server is where money is accounted: every
// accepted change of a balance or total is a ledger row written in the same transaction as the
// write, with the audit line that came with it, and writes that no honest app makes are refused
// with 409 before anything is written. Shop claims and payout requests are in the ledger too.
//
// Rules of a Player write (against the stored row):
//   - gold never below zero; diamonds never below zero unless the operator's ban marker (-1);
//   - totalGbuy, totalMget and totalDget never decrease;
//   - gold rises by at most what one write can carry (records/MoneyLimits.h), plus the gold of
//     the player's claimed orders not yet credited. A write uses claims up for the rise of
//     totalGbuy (a pack's credit) or for the part of the gold rise only claims explain.
// Rules of a Withdraw write:
//   - an open request (wd_condition 1) is rewritten only identically (a re-sent write);
//   - a new request's value is the gold the player's last Player write moved into totalMget,
//     its last the stored value and its total the stored total plus its value.
//
// All statements run inside the caller's write transaction (Storage::Write).

#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "Db.h"

namespace server {

struct LedgerEntry {
  int64_t at = 0;
  std::string field;  // a Player column, "shop_claim" or "payout_request"
  int64_t oldValue = 0, newValue = 0;
  std::string audit;  // the write's audit line (inGame), or what the entry is
};

namespace Ledger {

/// Checks a Player write (the record as it will be stored) against the stored row; books one
/// entry per changed money field. Throws HttpError(409) naming the rule it breaks.
void BookPlayerWrite(Db& db, int64_t userId, const nlohmann::json& record);
/// Checks and books a Withdraw write (see the rules above).
void BookWithdrawWrite(Db& db, int64_t userId, const nlohmann::json& record);
/// Books a shop order claimed for crediting, worth `gold`.
void BookClaim(Db& db, int64_t userId, int64_t orderId, int32_t gold);
/// Books a change the operator made (a grant, a ban).
void BookOperator(Db& db, int64_t userId, const std::string& field, int64_t oldValue,
                  int64_t newValue, const std::string& what);
/// The player's entries, oldest first.
std::vector<LedgerEntry> Of(Db& db, int64_t userId);

}  // namespace Ledger
}  // namespace server
