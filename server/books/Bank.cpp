/*
 * Books the daily spin, the rewards and the payout requests. Each method checks the form of its
 * request first, then opens a serializable transaction and asks Repeat for an answer already kept
 * under the key. Only a new key goes on to the method's own work, which ends in Answer. Refusals
 * are thrown inside the transaction, so rows written before the throw are rolled back with it.
 */
#include "Bank.h"

#include <sodium.h>

#include "Ledger.h"
#include "RecordTable.h"
#include "records/SpinPrizes.h"
#include "server/base/Clock.h"
#include "server/base/HttpError.h"

namespace server {
namespace {

using nlohmann::json;

// The limit counts bytes, so a text in a multi-byte script reaches it with fewer characters. An
// optional field may be absent and then reads as empty, but when present it must pass the same
// type and size check.
std::string TextOf(const json& request, const char* key, size_t most, bool optional = false) {
  auto it = request.find(key);
  if (optional && it == request.end()) return std::string();
  if (it == request.end() || !it->is_string() || it->get<std::string>().size() > most)
    throw HttpError(
        400, std::string(key) + " must be a text of at most " + std::to_string(most) + " bytes");
  return it->get<std::string>();
}

std::string Today() {
  return Clock::LocalTime().substr(0, 10);
}

/// The answer of a booking made before under this key, with the money as stored now.
std::optional<json> Repeat(Db& db, int64_t userId, const std::string& key, const char* kind) {
  std::optional<json> first = Ledger::Answered(db, userId, key, kind);
  if (first) (*first)["player"] = Ledger::MoneyJson(Ledger::MoneyOf(db, userId));
  return first;
}

// The answer is remembered before the money is added, so the kept copy holds only what was booked.
// Repeat then adds the balance of its own moment instead of an outdated one.
json Answer(Db& db, int64_t userId, const std::string& key, const char* kind, json answer,
            const Money& money) {
  Ledger::Remember(db, userId, key, kind, answer);
  answer["player"] = Ledger::MoneyJson(money);
  return answer;
}

}  // namespace

json Bank::Spin(int64_t userId, const json& request) {
  const std::string key = Ledger::KeyOf(request);
  const std::string device = TextOf(request, "device", 100, true);
  return storage_.Write(Isolation::Serializable, [&](Db& db) {
    // A repeat must be caught before the insert below, or a retried spin would be refused as
    // already used.
    if (std::optional<json> first = Repeat(db, userId, key, "spin")) return *first;
    const std::string day = Today();
    // The draw is even over 0 to size - 1, so the sector is a valid index into the prize table.
    const int sector = static_cast<int>(randombytes_uniform(records::kSpinPrizes.size()));
    // The day's one spin: the key (user, day) decides between two at once.
    if (db.Query("INSERT INTO spins (user_id, day, sector) VALUES (?, ?, ?) "
                 "ON CONFLICT (user_id, day) DO NOTHING")
            .Bind(1, userId)
            .Bind(2, day)
            .Bind(3, int64_t{sector})
            .Run() == 0)
      throw HttpError(409, "refused: today's spin is used");
    const records::SpinPrize& prize = records::kSpinPrizes[static_cast<size_t>(sector)];
    Money change;
    // Gold from the wheel also counts as won: a prize of 50 adds 50 to both gold and totalGwin. If
    // neither kind applies the change stays zero, and Book writes no ledger entry.
    if (prize.kind == records::SpinPrize::Kind::Gold) change.gold = change.totalGwin = prize.amount;
    if (prize.kind == records::SpinPrize::Kind::Diamond) change.diamond = prize.amount;
    Money money = Ledger::Book(db, userId, change, "spin", 0,
                               "spin of " + day + ": sector " + std::to_string(sector));
    // Book returned the row with the previous record, so the new text is set here too and the
    // answer shows what SetSpinRecord stores.
    money.dmodel = device + "/" + std::to_string(sector) + "/1/" + Clock::LocalTime();
    Ledger::SetSpinRecord(db, userId, money.dmodel);
    return Answer(
        db, userId, key, "spin",
        {{"sector", sector}, {"gold", change.gold}, {"diamond", change.diamond}, {"day", day}},
        money);
  });
}

json Bank::Reward(int64_t userId, const json& request) {
  const std::string key = Ledger::KeyOf(request);
  const std::string kind = TextOf(request, "kind", 8);
  const std::string game = TextOf(request, "game", 16);
  if (kind != "ad" && kind != "free") throw HttpError(400, "kind must be ad or free");
  return storage_.Write(Isolation::Serializable, [&](Db& db) {
    if (std::optional<json> first = Repeat(db, userId, key, "reward")) return *first;
    const std::string day = Today();
    // The count takes in both kinds, so ads and free games share one cap. Serializable isolation
    // keeps two requests at once from both counting the same number and passing it.
    Stmt n = db.Query("SELECT COUNT(*) FROM rewards WHERE user_id = ? AND day = ?");
    n.Bind(1, userId).Bind(2, day).Step();
    const int64_t used = n.Int(0);
    if (used >= settings_.rewardsPerDay) throw HttpError(409, "refused: today's rewards are used");
    db.Query("INSERT INTO rewards (user_id, day, kind, game) VALUES (?, ?, ?, ?)")
        .Bind(1, userId)
        .Bind(2, day)
        .Bind(3, kind)
        .Bind(4, game)
        .Run();
    // With a cap of 5 and 4 rows before this one, left is 5 - 4 - 1 = 0; the next request counts 5
    // and is refused.
    return Answer(db, userId, key, "reward", {{"left", settings_.rewardsPerDay - used - 1}},
                  Ledger::MoneyOf(db, userId));
  });
}

json Bank::Payout(int64_t userId, const json& request) {
  const std::string key = Ledger::KeyOf(request);
  auto goldIt = request.find("gold");
  // The type is tested first, since a fraction such as 1.5 would otherwise be cut to 1. The bounds
  // keep the amount positive and within 32 bits, so the negated value below can only take gold
  // off.
  if (goldIt == request.end() || !goldIt->is_number_integer() || goldIt->get<int64_t>() < 1 ||
      goldIt->get<int64_t>() > 2147483647)
    throw HttpError(400, "gold must be a whole number from 1");
  const int64_t gold = goldIt->get<int64_t>();
  const std::string card = TextOf(request, "card", 64), name = TextOf(request, "name", 200),
                    phone = TextOf(request, "phone", 64);
  return storage_.Write(Isolation::Serializable, [&](Db& db) {
    if (std::optional<json> first = Repeat(db, userId, key, "payout")) return *first;
    // Both stay 0 for a player without a withdraw row; otherwise they carry the previous amount
    // and the running total into the new request.
    int64_t value = 0, total = 0;
    {
      Stmt w = db.Query("SELECT wd_condition, \"value\", total FROM withdraw WHERE user_id = ?");
      w.Bind(1, userId);
      if (w.Step()) {
        if (w.Int(0) == 1) throw HttpError(409, "refused: a payout request is open");
        value = w.Int(1);
        total = w.Int(2);
      }
    }
    Money change;
    // A request for 300 books gold -300 and totalMget +300. Book refuses it when the gold does not
    // suffice.
    change.gold = -gold;
    change.totalMget = gold;
    const Money money = Ledger::Book(db, userId, change, "payout", 0,
                                     "payout request of " + std::to_string(gold) + " gold");
    Stmt u = db.Query("SELECT username FROM users WHERE id = ?");
    u.Bind(1, userId).Step();
    // A player has one row, which a later request overwrites. After a first request of 100, one of
    // 50 stores value 50, last 100 and total 150.
    db.Query(
          "INSERT INTO withdraw (user_id, user_name, \"time\", cardno, cardname, phoneno, "
          "\"value\", wd_condition, \"last\", total) VALUES (?, ?, ?, ?, ?, ?, ?, 1, ?, ?) "
          "ON CONFLICT (user_id) DO UPDATE SET user_name = excluded.user_name, \"time\" = "
          "excluded.\"time\", cardno = excluded.cardno, cardname = excluded.cardname, phoneno = "
          "excluded.phoneno, \"value\" = excluded.\"value\", wd_condition = 1, \"last\" = "
          "excluded.\"last\", total = excluded.total")
        .Bind(1, userId)
        .Bind(2, u.Text(0))
        .Bind(3, Clock::LocalTime())
        .Bind(4, card)
        .Bind(5, name)
        .Bind(6, phone)
        .Bind(7, gold)
        .Bind(8, value)
        .Bind(9, total + gold)
        .Run();
    Ledger::Note(db, userId, "payout_request", total, total + gold, "payout", 0,
                 "payout request of " + std::to_string(gold) + " gold");
    // The row is read back after the upsert, so the answer shows the request as stored.
    const RecordTable& table = RecordTable::Of<records::Withdraw>();
    Stmt row = db.Query(table.selectByKey);
    row.Bind(1, userId).Step();
    std::string withdraw;
    table.AppendJson(row, withdraw);
    return Answer(db, userId, key, "payout", {{"withdraw", json::parse(withdraw)}}, money);
  });
}

}  // namespace server
