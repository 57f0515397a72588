#pragma once
// Operator commands on the database (corvex-server admin --db FILE COMMAND ...). The app cannot
// reach them; each prints what it changed.

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "ServerSettings.h"
#include "server/books/Ledger.h"
#include "server/storage/Storage.h"

namespace server {

/// A player's gold by the bookings that moved it, from the ledger's entries (never from text a
/// client wrote): granted by the operator, bought (shop claims), won (verified matches), taken
/// as stakes, spun, paid out, debited for refunded orders, and moved by entries of no booking
/// (from before the server booked money itself).
struct LedgerSummary {
  int64_t granted = 0, bought = 0, won = 0, stakes = 0, spun = 0, paidOut = 0, refunded = 0,
          unexplained = 0;
  /// The gold these bookings leave.
  int64_t Balance() const {
    return granted + bought + won - stakes + spun - paidOut - refunded + unexplained;
  }
};
LedgerSummary Summarise(const std::vector<LedgerEntry>& entries);

/// A win rate that stands out: more than 90 % wins over at least 30 settled matches of one game,
/// mode and stake.
struct WinRate {
  std::string game, mode;
  int64_t stake = 0, matches = 0, wins = 0;
  bool Outlier() const { return matches >= 30 && wins * 10 > matches * 9; }
};

class Admin {
 public:
  Admin(Storage& storage, const ShopSettings& shop, std::ostream& out, std::ostream& err)
      : storage_(storage), shop_(shop), out_(out), err_(err) {}

  /// Runs one command (its words without "admin"); returns the process exit code: 0 done,
  /// 1 refused (unknown user, nothing to change), 2 usage error.
  int Run(const std::vector<std::string>& words);
  /// The usage text listing every command.
  static const char* Usage();
  /// Whether the words name a command Run carries out, decided without a database.
  static bool Parses(const std::vector<std::string>& words);
  /// Whether the command may run on a database that does not exist yet, creating it: only
  /// gamesit, which sets a server up before its first start. Every other command needs players.
  static bool CreatesDatabase(const std::vector<std::string>& words);

 private:
  static std::function<int(Admin&)> Parse(const std::vector<std::string>& words);
  int Gamesit(int32_t id, int32_t up, int32_t warn);
  int SetDiamond(const std::string& username, int32_t diamond, const char* what);
  int Grant(const std::string& username, int32_t gold, int32_t diamonds);
  int Paid(const std::string& username);
  int Players();
  int Show(const std::string& username);
  int LedgerOf(const std::string& username);
  int Payouts();
  int MatchesOf(const std::string& username);
  int Outliers();
  /// Debits the claimed orders of the player that the shop now lists as refunded or cancelled;
  /// prints each one, and a note when the shop cannot be reached.
  void ReviewOrders(int64_t userId);
  /// Prints the player's books and every difference between them and the stored gold; true
  /// when there is none.
  bool Review(Db& db, int64_t userId);

  Storage& storage_;
  const ShopSettings& shop_;
  std::ostream& out_;
  std::ostream& err_;
};

}  // namespace server
