#include "Admin.h"

#include <ctime>
#include <limits>
#include <nlohmann/json.hpp>
#include <optional>

#include "Ledger.h"
#include "RecordTable.h"

namespace server {
namespace {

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

std::string LocalTime(int64_t at) {
  std::time_t t = static_cast<std::time_t>(at);
  std::tm local{};
  localtime_r(&t, &local);
  char buf[32];
  std::strftime(buf, sizeof buf, "%Y-%m-%d %H:%M:%S", &local);
  return buf;
}

}  // namespace

LedgerSummary Summarise(const std::vector<LedgerEntry>& entries) {
  LedgerSummary s;
  int64_t takenForPayouts = 0;
  for (const LedgerEntry& e : entries) {
    const int64_t delta = e.newValue - e.oldValue;
    if (e.field == "shop_claim") {
      s.claimed += e.newValue;
    } else if (e.field == "payout_request") {
      s.paidOut += delta;
    } else if (e.field == "totalMget") {
      takenForPayouts += delta;
    } else if (e.field == "gold" && delta != 0) {
      // What a gold change was for, by the audit line that came with it.
      const std::string& a = e.audit;
      if (a == "operator grant")
        s.granted += delta;
      else if (delta < 0)
        s.lost -= delta;  // stakes, and the gold taken off for payouts (subtracted below)
      else if (a.find("spin") != std::string::npos)
        s.spun += delta;
      else if (a.find("-win-") != std::string::npos)
        s.won += delta;
      else if (s.claimed - s.bought >= delta)
        s.bought += delta;
      else
        s.unexplained += delta;
    }
  }
  s.lost -= takenForPayouts;
  return s;
}

const char* Admin::Usage() {
  return "usage: corvex-server admin --db FILE COMMAND\n"
         "  gamesit ID UPCONDITION WARNCONDITION   set (or create) a Gamesit row\n"
         "  ban USERNAME | unban USERNAME          diamond -1 / back to 0\n"
         "  grant USERNAME GOLD DIAMONDS           add to the player's balances\n"
         "  paid USERNAME                          mark the open payout request paid\n"
         "  payouts                                open payout requests, each with the player's\n"
         "                                         books and a flag when they do not explain it\n"
         "  ledger USERNAME                        every booked change of the player's money\n"
         "  players                                list the accounts\n"
         "  show USERNAME                          print the player's rows\n";
}

int Admin::Run(const std::vector<std::string>& w) {
  auto ints = [&](size_t from) {
    std::vector<int32_t> v;
    for (size_t i = from; i < w.size(); ++i)
      if (auto n = Int32(w[i])) v.push_back(*n);
    return v;
  };
  const std::string cmd = w.empty() ? "" : w[0];
  if (cmd == "gamesit" && w.size() == 4 && ints(1).size() == 3) {
    auto v = ints(1);
    return Gamesit(v[0], v[1], v[2]);
  }
  if (cmd == "ban" && w.size() == 2) return SetDiamond(w[1], -1, "banned");
  if (cmd == "unban" && w.size() == 2) return SetDiamond(w[1], 0, "unbanned");
  if (cmd == "grant" && w.size() == 4 && ints(2).size() == 2)
    return Grant(w[1], ints(2)[0], ints(2)[1]);
  if (cmd == "paid" && w.size() == 2) return Paid(w[1]);
  if (cmd == "players" && w.size() == 1) return Players();
  if (cmd == "payouts" && w.size() == 1) return Payouts();
  if (cmd == "ledger" && w.size() == 2) return LedgerOf(w[1]);
  if (cmd == "show" && w.size() == 2) return Show(w[1]);
  err_ << Usage();
  return 2;
}

int Admin::Gamesit(int32_t id, int32_t up, int32_t warn) {
  storage_.Write([&](Db& db) {
    Stmt old = db.Query("SELECT upcondition, warncondition FROM gamesit WHERE id = ?");
    old.Bind(1, id);
    if (old.Step())
      out_ << "gamesit " << id << ": upcondition " << old.Int(0) << " -> " << up
           << ", warncondition " << old.Int(1) << " -> " << warn << "\n";
    else
      out_ << "gamesit " << id << " created: upcondition " << up << ", warncondition " << warn
           << "\n";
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
    return 0;
  });
}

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
    Ledger::Note(db, *UserId(db, username), "payout_paid", 0, q.Int(1), "paid", 0, "operator paid");
    return 0;
  });
}

int Admin::Players() {
  return storage_.Read([&](Db& db) {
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
    for (const char* api :
         {"player/data/", "purchase/data/", "withdraw/data/", "sessionid/data/"}) {
      const RecordTable& t = *RecordTable::Find(api);
      Stmt q = db.Query(t.selectByKey);
      q.Bind(1, *id);
      std::string row = "(no row)";
      if (q.Step()) {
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
      out_ << LocalTime(e.at) << "\t" << e.field << "\t" << e.oldValue << "\t" << e.newValue << "\t"
           << e.audit << "\n";
    out_ << entries.size() << " entries\n";
    return 0;
  });
}

int Admin::Payouts() {
  return storage_.Read([&](Db& db) {
    Stmt q = db.Query(
        "SELECT u.id, u.username, w.\"value\", w.cardno, w.cardname, w.time FROM withdraw w "
        "JOIN users u ON u.id = w.user_id WHERE w.wd_condition = 1 ORDER BY w.time, u.id");
    int n = 0;
    for (; q.Step(); ++n) {
      const int64_t user = q.Int(0);
      const LedgerSummary s = Summarise(Ledger::Of(db, user));
      const int64_t asked = q.Int(2);
      const bool explained = s.unexplained == 0 && asked <= s.Available();
      out_ << q.Text(1) << ": " << asked << " gold to card " << q.Text(3) << " (" << q.Text(4)
           << "), asked " << q.Text(5) << "\n"
           << "  bought " << s.bought << ", granted " << s.granted << ", won " << s.won << ", lost "
           << s.lost << ", spun " << s.spun << ", paid out " << s.paidOut << ", unexplained "
           << s.unexplained << "\n"
           << "  " << (explained ? "explained by the ledger" : "CHECK: not explained by the ledger")
           << "\n";
    }
    out_ << "open payout requests: " << n << "\n";
    return 0;
  });
}

}  // namespace server
