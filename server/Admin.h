#pragma once
// Operator commands on the database (corvex-server admin --db FILE COMMAND ...). The app cannot
// reach them; each prints what it changed.

#include <ostream>
#include <string>
#include <vector>

#include "Ledger.h"
#include "Storage.h"

namespace server {

/// A player's books by kind: gold bought (credits covered by claimed orders), granted by the
/// operator, won, lost (stakes), spun and asked for as payouts;
/// gold rises that no audit line or claim explains are "unexplained".
struct LedgerSummary {
  int64_t claimed = 0, bought = 0, granted = 0, won = 0, lost = 0, spun = 0, paidOut = 0,
          unexplained = 0;
  /// Gold the player can have come by honestly.
  int64_t Available() const { return bought + granted + won + spun; }
};
LedgerSummary Summarise(const std::vector<LedgerEntry>& entries);

class Admin {
 public:
  Admin(Storage& storage, std::ostream& out, std::ostream& err)
      : storage_(storage), out_(out), err_(err) {}

  /// Runs one command (its words without "admin"); returns the process exit code: 0 done,
  /// 1 refused (unknown user, nothing to change), 2 usage error.
  int Run(const std::vector<std::string>& words);
  /// The usage text listing every command.
  static const char* Usage();

 private:
  int Gamesit(int32_t id, int32_t up, int32_t warn);
  int SetDiamond(const std::string& username, int32_t diamond, const char* what);
  int Grant(const std::string& username, int32_t gold, int32_t diamonds);
  int Paid(const std::string& username);
  int Players();
  int Show(const std::string& username);
  int LedgerOf(const std::string& username);
  int Payouts();

  Storage& storage_;
  std::ostream& out_;
  std::ostream& err_;
};

}  // namespace server
