#include "Ledger.h"

#include <algorithm>
#include <array>
#include <ctime>

#include "HttpError.h"
#include "records/MoneyLimits.h"

namespace server::Ledger {
namespace {

using nlohmann::json;

// The Player columns that hold money or its totals, in the order entries are booked.
constexpr std::array<const char*, 7> kMoneyFields = {
    "gold", "diamond", "totalDget", "totalGbuy", "totalGwin", "totalGloos", "totalMget"};

int64_t Now() {
  return static_cast<int64_t>(std::time(nullptr));
}

int64_t IntOf(const json& record, const char* field) {
  auto it = record.find(field);
  return it != record.end() && it->is_number_integer() ? it->get<int64_t>() : 0;
}

void Refuse(const std::string& rule) {
  throw HttpError(409, "refused: " + rule);
}

void Book(Db& db, int64_t userId, const std::string& field, int64_t oldValue, int64_t newValue,
          const std::string& audit) {
  db.Query(
        "INSERT INTO ledger (user_id, at, field, old_value, new_value, audit) "
        "VALUES (?, ?, ?, ?, ?, ?)")
      .Bind(1, userId)
      .Bind(2, Now())
      .Bind(3, field)
      .Bind(4, oldValue)
      .Bind(5, newValue)
      .Bind(6, audit)
      .Run();
}

/// Gold of the player's claimed orders that no Player write has used yet.
int64_t UnusedClaimedGold(Db& db, int64_t userId) {
  Stmt q =
      db.Query("SELECT COALESCE(SUM(gold), 0) FROM shop_claims WHERE user_id = ? AND used = 0");
  q.Bind(1, userId).Step();
  return q.Int(0);
}

/// Marks claimed orders as used by a write worth `amount` of claimed gold: the claim of exactly
/// that gold when there is one (the usual write, one pack's credit), else claims oldest first as
/// far as the amount covers them.
void UseClaims(Db& db, int64_t userId, int64_t amount) {
  std::vector<std::pair<int64_t, int64_t>> claims;  // order id, gold
  {
    Stmt q = db.Query(
        "SELECT order_id, gold FROM shop_claims WHERE user_id = ? AND used = 0 ORDER BY "
        "claimed_at, order_id");
    q.Bind(1, userId);
    while (q.Step()) claims.emplace_back(q.Int(0), q.Int(1));
  }
  auto use = [&](int64_t order) {
    db.Query("UPDATE shop_claims SET used = 1 WHERE order_id = ?").Bind(1, order).Run();
  };
  for (const auto& [order, gold] : claims)
    if (gold == amount) {
      use(order);
      return;
    }
  for (const auto& [order, gold] : claims) {
    if (gold > amount) break;
    amount -= gold;
    use(order);
  }
}

}  // namespace

void BookPlayerWrite(Db& db, int64_t userId, const json& record) {
  Stmt q = db.Query(
      "SELECT gold, diamond, \"totalDget\", \"totalGbuy\", \"totalGwin\", \"totalGloos\", "
      "\"totalMget\", u.banned "
      "FROM player p JOIN users u ON u.id = p.user_id WHERE p.user_id = ?");
  q.Bind(1, userId);
  std::array<int64_t, kMoneyFields.size()> old{};
  bool banned = false;
  const bool stored = q.Step();
  if (stored) {
    for (std::size_t i = 0; i < old.size(); ++i) old[i] = q.Int(static_cast<int>(i));
    banned = q.Int(static_cast<int>(old.size())) != 0;
  }
  std::array<int64_t, kMoneyFields.size()> now{};
  for (std::size_t i = 0; i < now.size(); ++i) now[i] = IntOf(record, kMoneyFields[i]);
  const int64_t gold = now[0], diamond = now[1];
  if (gold < 0) Refuse("gold below zero");
  if (diamond < 0 && !(banned && diamond == -1)) Refuse("diamonds below zero");
  if (stored) {
    for (std::size_t i : {std::size_t{2}, std::size_t{3}, std::size_t{6}})
      if (now[i] < old[i]) Refuse(std::string(kMoneyFields[i]) + " decreasing");
    const int64_t rise = gold - old[0];
    if (rise > records::kLargestUnclaimedGoldRise) {
      if (rise > records::kLargestUnclaimedGoldRise + UnusedClaimedGold(db, userId))
        Refuse("a gold rise of " + std::to_string(rise) + " that no booking explains");
    }
    // Claimed gold is used by the credit of its pack (the rise of totalGbuy) and by any rise
    // only claims can explain. A win alone leaves an unused claim for the credit still to come.
    const int64_t used =
        std::max(now[3] - old[3], rise - int64_t{records::kLargestUnclaimedGoldRise});
    if (used > 0) UseClaims(db, userId, used);
    // A payout request may follow for the gold this write moved into the payout total.
    const int64_t paidOut = now[6] - old[6];
    if (paidOut > 0 && old[0] - gold >= paidOut)
      db.Query(
            "INSERT INTO payout_allowance (user_id, gold) VALUES (?, ?) "
            "ON CONFLICT (user_id) DO UPDATE SET gold = excluded.gold")
          .Bind(1, userId)
          .Bind(2, paidOut)
          .Run();
  }
  const std::string audit = record.value("inGame", std::string());
  for (std::size_t i = 0; i < now.size(); ++i)
    if (!stored || now[i] != old[i]) Book(db, userId, kMoneyFields[i], old[i], now[i], audit);
}

void BookWithdrawWrite(Db& db, int64_t userId, const json& record) {
  Stmt q =
      db.Query("SELECT \"value\", wd_condition, \"last\", total FROM withdraw WHERE user_id = ?");
  q.Bind(1, userId);
  const bool stored = q.Step();
  const int64_t value = stored ? q.Int(0) : 0, condition = stored ? q.Int(1) : 0,
                last = stored ? q.Int(2) : 0, total = stored ? q.Int(3) : 0;
  const int64_t newValue = IntOf(record, "value"), newCondition = IntOf(record, "wd_condition"),
                newLast = IntOf(record, "last"), newTotal = IntOf(record, "total");
  const bool same =
      newValue == value && newCondition == condition && newLast == last && newTotal == total;
  if (same) return;  // a re-sent write, or details only (card, name, phone)
  if (condition == 1) Refuse("a payout request is open");
  if (newCondition != 1 || newValue <= 0) {
    if (newValue != value || newLast != last || newTotal != total)
      Refuse("payout amounts change only with a request");
    return;
  }
  if (newLast != value || newTotal != total + newValue)
    Refuse("the request's last and total do not follow from the stored row");
  Stmt a = db.Query("SELECT gold FROM payout_allowance WHERE user_id = ?");
  a.Bind(1, userId);
  const int64_t allowed = a.Step() ? a.Int(0) : 0;
  if (allowed != newValue)
    Refuse("a payout of " + std::to_string(newValue) +
           " gold that the last Player write did not take off");
  db.Query("DELETE FROM payout_allowance WHERE user_id = ?").Bind(1, userId).Run();
  Book(db, userId, "payout_request", total, newTotal,
       "payout request of " + std::to_string(newValue) + " gold");
}

void BookClaim(Db& db, int64_t userId, int64_t orderId, int32_t gold) {
  Book(db, userId, "shop_claim", 0, gold, "shop order " + std::to_string(orderId));
}

void BookOperator(Db& db, int64_t userId, const std::string& field, int64_t oldValue,
                  int64_t newValue, const std::string& what) {
  Book(db, userId, field, oldValue, newValue, what);
}

std::vector<LedgerEntry> Of(Db& db, int64_t userId) {
  std::vector<LedgerEntry> out;
  Stmt q = db.Query(
      "SELECT at, field, old_value, new_value, audit FROM ledger WHERE user_id = ? ORDER BY id");
  q.Bind(1, userId);
  while (q.Step()) out.push_back({q.Int(0), q.Text(1), q.Int(2), q.Int(3), q.Text(4)});
  return out;
}

}  // namespace server::Ledger
