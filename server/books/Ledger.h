#pragma once
// The server's books. Every change of a balance or a money total is a booking the server makes
// itself (a match ticket, a verified result, a shop claim, a spin, a reward, a payout, an
// operator's grant), in one transaction with one ledger entry per changed field, naming where it
// came from. Player writes never change these fields. Each booking of the app carries an
// idempotency key: its first answer is kept under the key and given again to a repeat.
//
// All statements run inside the caller's write transaction (Storage::Write), except Of and
// MoneyOf, which also run on a reader.

#include <cstdint>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "server/storage/Db.h"

namespace server {

struct LedgerEntry {
  int64_t at = 0;
  std::string field;  // a Player column, "shop_claim", "payout_request", "payout_paid", ...
  int64_t oldValue = 0, newValue = 0;
  std::string audit;   // what the entry is, for the operator to read
  std::string source;  // the booking: stake, prize, claim, refund, spin, reward, payout, grant,
                       // ban ("" for entries from before the server booked money itself)
  int64_t ref = 0;     // the match or order the entry belongs to (0 for none)
};

/// The Player row's money fields, as stored (or, as an argument of Book, as changes).
struct Money {
  int64_t gold = 0, diamond = 0, totalDget = 0, totalGbuy = 0, totalGwin = 0, totalGloos = 0,
          totalMget = 0;
  std::string dmodel;  // the spin record
};

namespace Ledger {

/// The booking's idempotency key, the request's "key": a text of 1 to 128 bytes, else
/// HttpError(400).
std::string KeyOf(const nlohmann::json& request);
/// The player's stored money fields (zeros and "" when the player has no row yet).
Money MoneyOf(Db& db, int64_t userId);
/// The answer's "player": gold, diamond, the five totals and dmodel.
nlohmann::json MoneyJson(const Money& money);
/// Adds `change` (dmodel aside) to the player's row and books one entry per changed field under
/// `source` and `ref`, described by `what`; returns the new values. Throws HttpError(409) when
/// gold or diamonds would go below zero or out of the int32 range, when totalGwin would fall, and
/// for a banned account (whose diamonds hold the ban marker) unless the operator grants or debits
/// it.
Money Book(Db& db, int64_t userId, const Money& change, const std::string& source, int64_t ref,
           const std::string& what);
/// Stores the spin record `dmodel` on the player's row.
void SetSpinRecord(Db& db, int64_t userId, const std::string& dmodel);
/// Books an entry that Book does not make: a ban, a payout paid, a match's outcome.
void Note(Db& db, int64_t userId, const std::string& field, int64_t oldValue, int64_t newValue,
          const std::string& source, int64_t ref, const std::string& what);
/// The answer kept under this booking key, or nullopt for a new key. HttpError(409) when the key
/// was used for another kind of booking.
std::optional<nlohmann::json> Answered(Db& db, int64_t userId, const std::string& key,
                                       const std::string& kind);
/// Keeps a booking's answer under its key.
void Remember(Db& db, int64_t userId, const std::string& key, const std::string& kind,
              const nlohmann::json& answer);
/// The player's entries, oldest first.
std::vector<LedgerEntry> Of(Db& db, int64_t userId);

}  // namespace Ledger
}  // namespace server
