/*
 * Carries out the operator's commands on the server's database: bans, grants, payouts, and
 * listings of accounts, matches and the ledger. Run has Parse turn the words into a call bound to
 * one method, which works through storage_.Read or storage_.Write, prints to out_ or err_ and
 * returns the exit code. Changes to a player's balances or payout state are noted in the ledger
 * within the same Write callback as the change. The payout review depends on order: expired
 * matches are settled first, refunded shop orders are debited next, and only then are the ledger's
 * sums compared with the tables they came from.
 */
#include "Admin.h"

#include <algorithm>
#include <functional>
#include <limits>
#include <nlohmann/json.hpp>
#include <optional>

#include "records/GoldPacks.h"
#include "records/SpinPrizes.h"
#include "server/base/Clock.h"
#include "server/base/HttpError.h"
#include "server/books/Ledger.h"
#include "server/books/Matches.h"
#include "server/books/RecordTable.h"
#include "server/books/ShopClient.h"

namespace server {
namespace {

// Takes the text only when all of it is one number in int32 range. "12x" stops after 2 of 3
// characters and is refused, "2147483648" is one too large, and the exceptions stoll throws for no
// digits or a huge number give nullopt too.
std::optional<int32_t> Int32(const std::string& text) {
  try {
    size_t used = 0;
    long long v = std::stoll(text, &used);
    if (used == text.size() && v >= std::numeric_limits<int32_t>::min() &&
        v <= std::numeric_limits<int32_t>::max())
      return static_cast<int32_t>(v);
  } catch (const std::exception&) {
  }
  return std::nullopt;
}

std::optional<int64_t> UserId(Db& db, const std::string& username) {
  Stmt q = db.Query("SELECT id FROM users WHERE username = ?");
  q.Bind(1, username);
  if (!q.Step()) return std::nullopt;
  return q.Int(0);
}

/// The player's settled matches by game, mode and stake, with their wins.
std::vector<WinRate> WinRates(Db& db, int64_t userId) {
  // Open matches are left out, so a rate covers decided ones only. A group exists only where a row
  // does, so the match count is at least 1. The count comes before the wins, in the order WinRate
  // is filled below.
  Stmt q = db.Query(
      "SELECT game, mode, stake, COUNT(*), SUM(CASE WHEN outcome = 'win' THEN 1 ELSE 0 END) "
      "FROM matches WHERE user_id = ? AND outcome <> 'open' GROUP BY game, mode, stake "
      "ORDER BY game, mode, stake");
  q.Bind(1, userId);
  std::vector<WinRate> rates;
  while (q.Step()) rates.push_back({q.Text(0), q.Text(1), q.Int(2), q.Int(3), q.Int(4)});
  return rates;
}

}  // namespace

// Adds up the gold changes by their source. Stakes, payouts and refunds lower the balance, so
// their sign is turned and the sums read as positive amounts: a stake taking gold from 100 to 80
// has delta -20 and adds 20 to stakes. A source not listed here lands in unexplained, which Review
// reports.
LedgerSummary Summarise(const std::vector<LedgerEntry>& entries) {
  LedgerSummary s;
  for (const LedgerEntry& e : entries) {
    // Diamond entries and the "payout_paid" note that Paid writes go through the same ledger.
    // Counting them would mix other amounts into the gold sums, and the "paid" source would end up
    // in unexplained.
    if (e.field != "gold") continue;
    const int64_t delta = e.newValue - e.oldValue;
    if (e.source == "grant")
      s.granted += delta;
    else if (e.source == "claim")
      s.bought += delta;
    else if (e.source == "prize")
      s.won += delta;
    else if (e.source == "stake")
      s.stakes -= delta;
    else if (e.source == "spin")
      s.spun += delta;
    else if (e.source == "payout")
      s.paidOut -= delta;
    else if (e.source == "refund")
      s.refunded -= delta;
    else
      s.unexplained += delta;
  }
  return s;
}

const char* Admin::Usage() {
  return "usage: corvex-server admin --db FILE COMMAND\n"
         "  gamesit ID UPCONDITION WARNCONDITION   set (or create) a Gamesit row\n"
         "  ban USERNAME | unban USERNAME          diamond -1 / back to 0\n"
         "  grant USERNAME GOLD DIAMONDS           add to the player's balances\n"
         "  paid USERNAME                          mark the open payout request paid\n"
         "  payouts                                open payout requests, each with the player's\n"
         "                                         books and a flag for every difference\n"
         "  matches USERNAME                       the player's tickets, outcomes and win rates\n"
         "  outliers                               accounts winning more than 90 % of 30 or more\n"
         "                                         matches of one game and stake\n"
         "  ledger USERNAME                        every booked change of the player's money\n"
         "  players                                list the accounts\n"
         "  show USERNAME                          print the player's rows\n"
         "  backup BACKUP                          a consistent copy of the SQLite file, also\n"
         "                                         while a server runs on it\n"
         "  restore BACKUP                         put a backup in place (no server on FILE)\n";
}

// The command the words name, bound to its arguments; empty when they name none.
std::function<int(Admin&)> Admin::Parse(const std::vector<std::string>& w) {
  // Words that are not an int32 are dropped silently, so each caller must compare the size with
  // the number it expects: "gamesit 1 x 3" yields two numbers and matches no command.
  auto ints = [&](size_t from) {
    std::vector<int32_t> v;
    for (size_t i = from; i < w.size(); ++i)
      if (auto n = Int32(w[i])) v.push_back(*n);
    return v;
  };
  const std::string cmd = w.empty() ? "" : w[0];
  // The lambdas hold copies of their arguments, so the returned function stays valid after the
  // words are gone. The exact word count is part of each match, so surplus words make a command
  // unknown rather than being ignored.
  if (cmd == "gamesit" && w.size() == 4 && ints(1).size() == 3)
    return [v = ints(1)](Admin& a) { return a.Gamesit(v[0], v[1], v[2]); };
  if (cmd == "ban" && w.size() == 2)
    return [u = w[1]](Admin& a) { return a.SetDiamond(u, -1, "banned"); };
  if (cmd == "unban" && w.size() == 2)
    return [u = w[1]](Admin& a) { return a.SetDiamond(u, 0, "unbanned"); };
  if (cmd == "grant" && w.size() == 4 && ints(2).size() == 2)
    return [u = w[1], v = ints(2)](Admin& a) { return a.Grant(u, v[0], v[1]); };
  if (cmd == "paid" && w.size() == 2) return [u = w[1]](Admin& a) { return a.Paid(u); };
  if (cmd == "players" && w.size() == 1) return [](Admin& a) { return a.Players(); };
  if (cmd == "payouts" && w.size() == 1) return [](Admin& a) { return a.Payouts(); };
  if (cmd == "ledger" && w.size() == 2) return [u = w[1]](Admin& a) { return a.LedgerOf(u); };
  if (cmd == "matches" && w.size() == 2) return [u = w[1]](Admin& a) { return a.MatchesOf(u); };
  if (cmd == "outliers" && w.size() == 1) return [](Admin& a) { return a.Outliers(); };
  if (cmd == "show" && w.size() == 2) return [u = w[1]](Admin& a) { return a.Show(u); };
  return {};
}

// Builds the bound call and drops it without running it, so words can be checked before anything
// is touched.
bool Admin::Parses(const std::vector<std::string>& words) {
  return static_cast<bool>(Parse(words));
}

// Parses must come first: it is false for an empty list, which keeps words[0] from being read
// there. gamesit is the one command that can add its row without an existing account.
bool Admin::CreatesDatabase(const std::vector<std::string>& words) {
  return Parses(words) && words[0] == "gamesit";
}

// Words that name no command give the usage text and 2; a command itself returns 0 when done or 1
// when it refuses.
int Admin::Run(const std::vector<std::string>& words) {
  if (auto command = Parse(words)) return command(*this);
  err_ << Usage();
  return 2;
}

int Admin::Gamesit(int32_t id, int32_t up, int32_t warn) {
  storage_.Write([&](Db& db) {
    // Read inside the same Write callback as the change, so the printed old values are the ones
    // being replaced.
    Stmt old = db.Query("SELECT upcondition, warncondition FROM gamesit WHERE id = ?");
    old.Bind(1, id);
    if (old.Step())
      out_ << "gamesit " << id << ": upcondition " << old.Int(0) << " -> " << up
           << ", warncondition " << old.Int(1) << " -> " << warn << "\n";
    else
      out_ << "gamesit " << id << " created: upcondition " << up << ", warncondition " << warn
           << "\n";
    // An upsert: a new id is inserted, while an existing one has just these two columns
    // overwritten. "excluded" is SQLite's name for the row that could not be inserted.
    db.Query(
          "INSERT INTO gamesit (id, upcondition, warncondition) VALUES (?, ?, ?) "
          "ON CONFLICT(id) DO UPDATE SET upcondition = excluded.upcondition, warncondition = "
          "excluded.warncondition")
        .Bind(1, id)
        .Bind(2, up)
        .Bind(3, warn)
        .Run();
  });
  return 0;
}

// A ban lives in two places, diamond -1 in player and the banned flag in users, and both are set
// here so that they agree. The earlier diamond balance is not kept in the row: a player with 5
// goes to -1 on a ban and to 0 on an unban.
int Admin::SetDiamond(const std::string& username, int32_t diamond, const char* what) {
  return storage_.Write([&](Db& db) {
    Stmt q = db.Query(
        "SELECT p.diamond FROM player p JOIN users u ON u.id = p.user_id WHERE u.username = ?");
    q.Bind(1, username);
    if (!q.Step()) {
      err_ << "no player " << username << "\n";
      return 1;
    }
    out_ << username << " " << what << ": diamond " << q.Int(0) << " -> " << diamond << "\n";
    db.Query(
          "UPDATE player SET diamond = ? WHERE user_id = (SELECT id FROM users WHERE username = ?)")
        .Bind(1, diamond)
        .Bind(2, username)
        .Run();
    db.Query("UPDATE users SET banned = ? WHERE username = ?")
        .Bind(1, diamond == -1 ? 1 : 0)
        .Bind(2, username)
        .Run();
    // UserId can be dereferenced because the join above has already found this user. q has not
    // been stepped again, so q.Int(0) is still the diamond count from before the update.
    Ledger::Note(db, *UserId(db, username), "diamond", q.Int(0), diamond, "ban", 0,
                 std::string("operator ") + what);
    return 0;
  });
}

// Adds to the balances; negative amounts are accepted and take away. Either balance leaving the
// int32 range refuses the whole grant, before anything is booked.
int Admin::Grant(const std::string& username, int32_t gold, int32_t diamonds) {
  return storage_.Write([&](Db& db) {
    Stmt q = db.Query(
        "SELECT p.gold, p.diamond FROM player p JOIN users u ON u.id = p.user_id WHERE u.username "
        "= ?");
    q.Bind(1, username);
    if (!q.Step()) {
      err_ << "no player " << username << "\n";
      return 1;
    }
    // Summed in 64 bits so the range check sees the true result: 2147483600 + 100 gives
    // 2147483700, above the limit of 2147483647, where an int32 sum would overflow.
    int64_t newGold = q.Int(0) + gold, newDiamond = q.Int(1) + diamonds;
    if (newGold > std::numeric_limits<int32_t>::max() ||
        newGold < std::numeric_limits<int32_t>::min() ||
        newDiamond > std::numeric_limits<int32_t>::max() ||
        newDiamond < std::numeric_limits<int32_t>::min()) {
      err_ << "the new balance would not fit in an int32\n";
      return 1;
    }
    out_ << username << ": gold " << q.Int(0) << " -> " << newGold << ", diamond " << q.Int(1)
         << " -> " << newDiamond << "\n";
    // Book is given the changes, not the new balances, and no UPDATE is made here. The source
    // "grant" is what Summarise later counts as granted.
    Money change;
    change.gold = gold;
    change.diamond = diamonds;
    Ledger::Book(db, *UserId(db, username), change, "grant", 0, "operator grant");
    return 0;
  });
}

int Admin::Paid(const std::string& username) {
  return storage_.Write([&](Db& db) {
    Stmt q = db.Query(
        "SELECT w.wd_condition, w.\"value\" FROM withdraw w JOIN users u ON u.id = w.user_id WHERE "
        "u.username = ?");
    q.Bind(1, username);
    if (!q.Step()) {
      err_ << "no player " << username << "\n";
      return 1;
    }
    // Only state 1 can move to 2, so running the command twice is refused the second time instead
    // of noting the payment again.
    if (q.Int(0) != 1) {
      err_ << username << " has no open payout request (wd_condition " << q.Int(0) << ")\n";
      return 1;
    }
    out_ << username << ": payout of " << q.Int(1) << " gold paid, wd_condition 1 -> 2\n";
    db.Query(
          "UPDATE withdraw SET wd_condition = 2 WHERE user_id = (SELECT id FROM users WHERE "
          "username = ?)")
        .Bind(1, username)
        .Run();
    // The player's gold is not changed here. The amount is noted under a field of its own, so it
    // shows in the ledger listing but stays out of the gold sums.
    Ledger::Note(db, *UserId(db, username), "payout_paid", 0, q.Int(1), "paid", 0, "operator paid");
    return 0;
  });
}

int Admin::Players() {
  return storage_.Read([&](Db& db) {
    // The LEFT JOIN keeps accounts that have no player row; coalesce shows their balances as 0.
    Stmt q = db.Query(
        "SELECT u.id, u.username, u.regdate, u.logdate, coalesce(p.gold, 0), coalesce(p.diamond, "
        "0) "
        "FROM users u LEFT JOIN player p ON p.user_id = u.id ORDER BY u.id");
    out_ << "id\tusername\tregdate\tlogdate\tgold\tdiamond\n";
    int n = 0;
    for (; q.Step(); ++n)
      out_ << q.Int(0) << "\t" << q.Text(1) << "\t" << q.Text(2) << "\t" << q.Text(3) << "\t"
           << q.Int(4) << "\t" << q.Int(5) << "\n";
    out_ << n << " accounts\n";
    return 0;
  });
}

int Admin::Show(const std::string& username) {
  return storage_.Read([&](Db& db) {
    std::optional<int64_t> id = UserId(db, username);
    if (!id) {
      err_ << "no player " << username << "\n";
      return 1;
    }
    out_ << "user_id " << *id << "\n";
    // Each kApi constant must name a table known to RecordTable, since the result of Find is
    // dereferenced unchecked. The table brings its own query and JSON writer, so a row is printed
    // without naming its columns here.
    for (const char* api : {records::Player::kApi, records::Purchase::kApi, records::Withdraw::kApi,
                            records::Sessionid::kApi}) {
      const RecordTable& t = *RecordTable::Find(api);
      Stmt q = db.Query(t.selectByKey);
      q.Bind(1, *id);
      std::string row = "(no row)";
      if (q.Step()) {
        // AppendJson adds to the string, so the "(no row)" text has to go first.
        row.clear();
        t.AppendJson(q, row);
      }
      out_ << t.table << ": " << row << "\n";
    }
    return 0;
  });
}

int Admin::LedgerOf(const std::string& username) {
  return storage_.Read([&](Db& db) {
    std::optional<int64_t> id = UserId(db, username);
    if (!id) {
      err_ << "no player " << username << "\n";
      return 1;
    }
    out_ << "time\tfield\told\tnew\taudit\n";
    std::vector<LedgerEntry> entries = Ledger::Of(db, *id);
    for (const LedgerEntry& e : entries)
      out_ << Clock::LocalTime(e.at) << "\t" << e.field << "\t" << e.oldValue << "\t" << e.newValue
           << "\t" << e.audit << "\n";
    out_ << entries.size() << " entries\n";
    return 0;
  });
}

// Goes through the open requests, oldest first by the stored time. The exit code is 0 even when a
// review finds differences; those appear only in the printed text.
int Admin::Payouts() {
  struct Request {
    int64_t user;
    std::string username, value, card, name, time;
  };
  // Expired matches are settled before the books are read, so that the review works on their
  // outcomes. MatchesOf passes one player's id where this passes 0.
  storage_.Write([](Db& db) { Matches::SettleExpired(db, 0); });
  // The requests are copied out first, so this read is over before the loop below writes to the
  // database and calls the shop.
  const std::vector<Request> open = storage_.Read([&](Db& db) {
    Stmt q = db.Query(
        "SELECT u.id, u.username, w.\"value\", w.cardno, w.cardname, w.time FROM withdraw w "
        "JOIN users u ON u.id = w.user_id WHERE w.wd_condition = 1 ORDER BY w.time, u.id");
    std::vector<Request> found;
    while (q.Step())
      found.push_back(
          {q.Int(0), q.Text(1), std::to_string(q.Int(2)), q.Text(3), q.Text(4), q.Text(5)});
    return found;
  });
  for (const Request& r : open) {
    out_ << r.username << ": " << r.value << " gold to card " << r.card << " (" << r.name
         << "), asked " << r.time << "\n";
    // Must come before Review: it may book refunds, which change both the ledger and the stored
    // balance that Review compares.
    ReviewOrders(r.user);
    storage_.Read([&](Db& db) { return Review(db, r.user); });
  }
  out_ << "open payout requests: " << open.size() << "\n";
  return 0;
}

// Asks the shop about each claimed order not yet marked refunded, and debits those it reports as
// refunded or cancelled. The shop is called between the storage callbacks, not inside one, so a
// slow answer holds up no database work.
void Admin::ReviewOrders(int64_t userId) {
  const std::vector<std::pair<int64_t, int64_t>> claims = storage_.Read([&](Db& db) {
    Stmt q = db.Query(
        "SELECT order_id, gold FROM shop_claims WHERE user_id = ? AND refunded = 0 ORDER BY "
        "order_id");
    q.Bind(1, userId);
    std::vector<std::pair<int64_t, int64_t>> found;
    while (q.Step()) found.emplace_back(q.Int(0), q.Int(1));
    return found;
  });
  if (claims.empty()) return;
  const ShopClient shop(shop_);
  for (const auto& [order, gold] : claims) {
    std::optional<nlohmann::json> seen;
    try {
      seen = shop.Order(order);
    } catch (const HttpError& e) {
      // The first shop error ends the check for this player. Debits already made stay, and the
      // orders not reached are still unmarked, so the next run asks about them again.
      out_ << "  shop orders not reviewed: " << e.what() << "\n";
      return;
    }
    // An order the shop does not know, or one without a status, gives an empty text and is passed
    // over without a debit.
    const std::string status = seen ? seen->value("status", std::string()) : std::string();
    if (status != "refunded" && status != "cancelled") continue;
    const std::optional<records::GoldPack> pack = records::PackByGold(static_cast<int32_t>(gold));
    storage_.Write([&, order = order](Db& db) {
      // Marking the claim also decides who debits it. The condition is tested again because the
      // claim may have been marked since the list was read; with no row changed the callback
      // leaves, so an order is debited once at most.
      if (db.Query("UPDATE shop_claims SET refunded = 1 WHERE order_id = ? AND refunded = 0")
              .Bind(1, order)
              .Run() == 0)
        return;
      // What the player still holds of the pack is taken back; the rest is reported.
      const Money held = Ledger::MoneyOf(db, userId);
      Money debit;
      // The debit is capped at what is held, so it never pushes a balance below zero. For a pack
      // of 1000 gold and 300 held, min(1000, 300) gives -300. A negative holding counts as 0, so
      // the diamond -1 of a banned player stays as it is.
      debit.gold = -std::min<int64_t>(pack ? pack->gold : 0, std::max<int64_t>(held.gold, 0));
      debit.diamond =
          -std::min<int64_t>(pack ? pack->diamonds : 0, std::max<int64_t>(held.diamond, 0));
      Ledger::Book(db, userId, debit, "refund", order,
                   "shop order " + std::to_string(order) + " " + status);
      out_ << "  order " << order << " " << status << ": " << -debit.gold << " gold and "
           << -debit.diamond << " diamonds debited";
      // debit.gold is zero or negative, so the sum is the part that could not be taken back: 1000
      // + (-300) reports 700.
      if (pack && pack->gold + debit.gold > 0)
        out_ << ", " << pack->gold + debit.gold << " gold already spent";
      out_ << "\n";
    });
  }
}

// Holds the ledger's sums against the same amounts counted from matches, shop_claims and spins,
// and against the stored gold. It prints the sums and every difference, changes nothing, and
// returns true only when there is no difference.
bool Admin::Review(Db& db, int64_t userId) {
  const LedgerSummary s = Summarise(Ledger::Of(db, userId));
  const Money money = Ledger::MoneyOf(db, userId);
  // Meant for aggregate queries without GROUP BY: they yield exactly one row even when nothing
  // matches, so the result of Step needs no check.
  auto scalar = [&](const char* sql) {
    Stmt q = db.Query(sql);
    q.Bind(1, userId).Step();
    return q.Int(0);
  };
  // The same bookings counted from their own tables.
  const int64_t won =
      scalar("SELECT COALESCE(SUM(prize), 0) FROM matches WHERE user_id = ? AND outcome = 'win'");
  // A king ticket counts 2, a staked one its stake, other modes nothing: one staked match at 50
  // and one king match make 52. Unlike the wins, there is no outcome filter, so open tickets are
  // counted too.
  const int64_t stakes = scalar(
      "SELECT COALESCE(SUM(CASE WHEN mode = 'staked' THEN stake WHEN mode = 'king' THEN 2 ELSE 0 "
      "END), 0) FROM matches WHERE user_id = ?");
  // Refunded claims are included on purpose of the comparison: a refund is booked as an entry of
  // its own and leaves the original "claim" entry in the ledger.
  const int64_t bought = scalar("SELECT COALESCE(SUM(gold), 0) FROM shop_claims WHERE user_id = ?");
  const int64_t flagged = scalar("SELECT COUNT(*) FROM matches WHERE user_id = ? AND flagged = 1");
  int64_t spun = 0;
  {
    Stmt q = db.Query("SELECT sector FROM spins WHERE user_id = ?");
    q.Bind(1, userId);
    while (q.Step()) {
      // A stored sector is an index into kSpinPrizes; at() throws for one outside the table.
      // Prizes of other kinds are skipped because only gold is compared.
      const records::SpinPrize& p = records::kSpinPrizes.at(static_cast<size_t>(q.Int(0)));
      if (p.kind == records::SpinPrize::Kind::Gold) spun += p.amount;
    }
  }
  out_ << "  granted " << s.granted << ", bought " << s.bought << ", won " << s.won << ", stakes "
       << s.stakes << ", spun " << s.spun << ", paid out " << s.paidOut << ", refunded "
       << s.refunded << ", unexplained " << s.unexplained << "\n";
  std::vector<std::string> differences;
  // Records a difference only when the two amounts disagree: 300 booked and 200 counted for won
  // gives "won 300 in the ledger, 200 by verified matches".
  auto differ = [&](const char* what, int64_t booked, const char* source, int64_t counted) {
    if (booked != counted)
      differences.push_back(std::string(what) + " " + std::to_string(booked) + " in the ledger, " +
                            std::to_string(counted) + " " + source);
  };
  differ("won", s.won, "by verified matches", won);
  differ("stakes", s.stakes, "by tickets", stakes);
  differ("bought", s.bought, "by claimed orders", bought);
  differ("spun", s.spun, "by spins", spun);
  if (s.unexplained != 0)
    differences.push_back(std::to_string(s.unexplained) + " gold moved by no booking");
  // Catches gold written to the player row without a ledger entry, which the comparisons by source
  // cannot show.
  if (money.gold != s.Balance())
    differences.push_back("gold " + std::to_string(money.gold) + " stored, the ledger leaves " +
                          std::to_string(s.Balance()));
  if (flagged > 0) differences.push_back(std::to_string(flagged) + " claimed wins whose logs lose");
  // An outlying win rate counts as a difference even when every sum agrees, so such a player still
  // gets the CHECK line.
  for (const WinRate& r : WinRates(db, userId))
    if (r.Outlier())
      differences.push_back(std::to_string(r.wins) + " wins of " + std::to_string(r.matches) + " " +
                            r.game + " " + r.mode + " " + std::to_string(r.stake));
  if (differences.empty()) {
    out_ << "  explained by the ledger\n";
    return true;
  }
  out_ << "  CHECK: not explained by the ledger";
  for (size_t i = 0; i < differences.size(); ++i) out_ << (i ? "; " : ": ") << differences[i];
  out_ << "\n";
  return false;
}

// Works in three storage calls: find the id, settle that player's expired matches, then read. An
// unknown name returns before the write.
int Admin::MatchesOf(const std::string& username) {
  const std::optional<int64_t> id = storage_.Read([&](Db& db) { return UserId(db, username); });
  if (!id) {
    err_ << "no player " << username << "\n";
    return 1;
  }
  storage_.Write([&](Db& db) { Matches::SettleExpired(db, *id); });
  return storage_.Read([&](Db& db) {
    Stmt q = db.Query(
        "SELECT id, issued_at, game, mode, stake, seed, hardsit, veteran, outcome, score, prize, "
        "claimed, flagged, log_hash, reason FROM matches WHERE user_id = ? ORDER BY id");
    q.Bind(1, *id);
    out_ << "match\tissued\tgame\tmode\tstake\tseed\tflags\toutcome\tscore\tprize\tlog\n";
    int n = 0;
    for (; q.Step(); ++n) {
      std::string flags = q.Int(6) ? "hardsit" : "";
      if (q.Int(7)) flags += flags.empty() ? "veteran" : ",veteran";
      // The outcome column collects what else is known of the match: a differing or equal claim in
      // brackets, the flag, then the reason. An outcome "win" claimed as "win" prints as "win
      // (claimed win)".
      std::string outcome = q.Text(8);
      if (!q.Text(11).empty()) outcome += " (claimed " + q.Text(11) + ")";
      if (q.Int(12)) outcome += " FLAGGED";
      if (!q.Text(14).empty()) outcome += " [" + q.Text(14) + "]";
      // Only the first 16 characters of the log hash are shown; an empty hash prints as an empty
      // column.
      out_ << q.Int(0) << "\t" << Clock::LocalTime(q.Int(1)) << "\t" << q.Text(2) << "\t"
           << q.Text(3) << "\t" << q.Int(4) << "\t" << q.Text(5) << "\t"
           << (flags.empty() ? "-" : flags) << "\t" << outcome << "\t" << q.Int(9) << "\t"
           << q.Int(10) << "\t" << q.Text(13).substr(0, 16) << "\n";
    }
    out_ << n << " matches\n";
    // These rates leave out open matches, so their counts can add up to less than the number of
    // matches printed above.
    for (const WinRate& r : WinRates(db, *id))
      out_ << "win rate " << r.game << " " << r.mode << " " << r.stake << ": " << r.wins << " of "
           << r.matches << (r.Outlier() ? "  OUTLIER" : "") << "\n";
    return 0;
  });
}

int Admin::Outliers() {
  // Only settled matches enter the query below, so expired ones are settled first to be counted.
  storage_.Write([](Db& db) { Matches::SettleExpired(db, 0); });
  return storage_.Read([&](Db& db) {
    Stmt q = db.Query(
        "SELECT u.username, m.game, m.mode, m.stake, COUNT(*), "
        "SUM(CASE WHEN m.outcome = 'win' THEN 1 ELSE 0 END) AS wins "
        "FROM matches m JOIN users u ON u.id = m.user_id WHERE m.outcome <> 'open' "
        "GROUP BY u.username, m.game, m.mode, m.stake ORDER BY u.username, m.game, m.mode, "
        "m.stake");
    int n = 0;
    while (q.Step()) {
      // Filled in the same order as in WinRates and judged by the same Outlier(), so this list
      // agrees with the marks in MatchesOf and Review.
      const WinRate r{q.Text(1), q.Text(2), q.Int(3), q.Int(4), q.Int(5)};
      if (!r.Outlier()) continue;
      // Counts groups of game, mode and stake, not accounts: a player who stands out in two of
      // them adds 2.
      ++n;
      out_ << q.Text(0) << ": " << r.wins << " wins of " << r.matches << " " << r.game << " "
           << r.mode << " " << r.stake << "\n";
    }
    out_ << "outliers: " << n << "\n";
    return 0;
  });
}

}  // namespace server
