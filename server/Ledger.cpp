/*
 * Changes a player's stored money and writes a ledger row for each field that moved. Book does the
 * main work: it reads the row through MoneyOf, checks the result, updates it and records the
 * differences through Entry. For a request that may be re-sent, a caller asks Answered first and
 * calls Remember after booking. Nothing here opens a transaction, so the caller's must span these
 * calls and undo earlier statements when one throws.
 */
#include "Ledger.h"

#include <array>
#include <limits>
#include <utility>

#include "Clock.h"
#include "HttpError.h"

namespace server::Ledger {
namespace {

using nlohmann::json;

// The money columns, in the order entries are booked, with their member of Money.
constexpr std::array<std::pair<const char*, int64_t Money::*>, 7> kFields = {{
    {"gold", &Money::gold},
    {"diamond", &Money::diamond},
    {"totalDget", &Money::totalDget},
    {"totalGbuy", &Money::totalGbuy},
    {"totalGwin", &Money::totalGwin},
    {"totalGloos", &Money::totalGloos},
    {"totalMget", &Money::totalMget},
}};

void Entry(Db& db, int64_t userId, const std::string& field, int64_t oldValue, int64_t newValue,
           const std::string& source, int64_t ref, const std::string& what) {
  db.Query(
        "INSERT INTO ledger (user_id, at, field, old_value, new_value, audit, source, ref) "
        "VALUES (?, ?, ?, ?, ?, ?, ?, ?)")
      .Bind(1, userId)
      .Bind(2, Clock::Now())
      .Bind(3, field)
      .Bind(4, oldValue)
      .Bind(5, newValue)
      .Bind(6, what)
      .Bind(7, source)
      .Bind(8, ref)
      .Run();
}

// Sums are made in 64 bits, so 2147483647 + 1 is seen as 2147483648 and refused instead of
// wrapping.
bool FitsInt32(int64_t v) {
  return v >= std::numeric_limits<int32_t>::min() && v <= std::numeric_limits<int32_t>::max();
}

}  // namespace

std::string KeyOf(const json& request) {
  auto it = request.find("key");
  // The type is tested before get, which would throw on a number and end as a 500 rather than this
  // 400. The limit counts bytes, so 128 bytes hold only 64 two-byte letters.
  if (it == request.end() || !it->is_string() || it->get<std::string>().empty() ||
      it->get<std::string>().size() > 128)
    throw HttpError(400, "key must be a text of 1 to 128 bytes");
  return it->get<std::string>();
}

Money MoneyOf(Db& db, int64_t userId) {
  // The columns must keep the order of kFields, because the loop reads column i into field i;
  // dmodel follows as column 7.
  Stmt q = db.Query(
      "SELECT gold, diamond, \"totalDget\", \"totalGbuy\", \"totalGwin\", \"totalGloos\", "
      "\"totalMget\", dmodel FROM player WHERE user_id = ?");
  q.Bind(1, userId);
  Money m;
  if (!q.Step()) return m;
  for (std::size_t i = 0; i < kFields.size(); ++i)
    m.*kFields[i].second = q.Int(static_cast<int>(i));
  m.dmodel = q.Text(static_cast<int>(kFields.size()));
  return m;
}

json MoneyJson(const Money& m) {
  json j = json::object();
  for (const auto& [name, member] : kFields) j[name] = m.*member;
  j["dmodel"] = m.dmodel;
  return j;
}

// change holds differences, not new values: with 100 gold stored, a change of -30 stores 70 and
// books 100 to 70. Its dmodel is ignored; SetSpinRecord writes that column.
Money Book(Db& db, int64_t userId, const Money& change, const std::string& source, int64_t ref,
           const std::string& what) {
  // A player registered before rows were made at registration may have none yet.
  db.Query("INSERT INTO player (user_id) VALUES (?) ON CONFLICT (user_id) DO NOTHING")
      .Bind(1, userId)
      .Run();
  // Grants and refunds still reach a banned account; other sources are refused.
  if (source != "grant" && source != "refund") {
    Stmt b = db.Query("SELECT banned FROM users WHERE id = ?");
    b.Bind(1, userId);
    if (b.Step() && b.Int(0) != 0) throw HttpError(409, "refused: the account is banned");
  }
  const Money old = MoneyOf(db, userId);
  Money now = old;
  for (const auto& [name, member] : kFields) {
    now.*member = old.*member + change.*member;
    if (!FitsInt32(now.*member))
      throw HttpError(409, std::string("refused: ") + name + " out of range");
  }
  // Refuses only a change that itself lowers the balance. Diamonds at the ban marker -1 do not
  // block a change of gold, and +5 on -20 gold passes with -15.
  if (now.gold < 0 && change.gold < 0) throw HttpError(409, "refused: not enough gold");
  if (now.diamond < 0 && change.diamond < 0) throw HttpError(409, "refused: not enough diamonds");
  db.Query(
        "UPDATE player SET gold = ?, diamond = ?, \"totalDget\" = ?, \"totalGbuy\" = ?, "
        "\"totalGwin\" = ?, \"totalGloos\" = ?, \"totalMget\" = ? WHERE user_id = ?")
      .Bind(1, now.gold)
      .Bind(2, now.diamond)
      .Bind(3, now.totalDget)
      .Bind(4, now.totalGbuy)
      .Bind(5, now.totalGwin)
      .Bind(6, now.totalGloos)
      .Bind(7, now.totalMget)
      .Bind(8, userId)
      .Run();
  // Fields that did not move leave no entry, so a change of zero books nothing.
  for (const auto& [name, member] : kFields)
    if (now.*member != old.*member)
      Entry(db, userId, name, old.*member, now.*member, source, ref, what);
  return now;
}

void SetSpinRecord(Db& db, int64_t userId, const std::string& dmodel) {
  db.Query("UPDATE player SET dmodel = ? WHERE user_id = ?").Bind(1, dmodel).Bind(2, userId).Run();
}

// Adds a ledger row without touching any balance.
void Note(Db& db, int64_t userId, const std::string& field, int64_t oldValue, int64_t newValue,
          const std::string& source, int64_t ref, const std::string& what) {
  Entry(db, userId, field, oldValue, newValue, source, ref, what);
}

// Empty means the key is new and the caller should go on to book; otherwise the stored answer is
// returned and nothing is booked again.
std::optional<json> Answered(Db& db, int64_t userId, const std::string& key,
                             const std::string& kind) {
  Stmt q = db.Query("SELECT kind, answer FROM bookings WHERE user_id = ? AND booking_key = ?");
  q.Bind(1, userId).Bind(2, key);
  if (!q.Step()) return std::nullopt;
  if (q.Text(0) != kind) throw HttpError(409, "refused: the key belongs to another booking");
  return json::parse(q.Text(1));
}

// Belongs in the same transaction as the booking: if only the booking were kept, a re-sent request
// would book twice.
void Remember(Db& db, int64_t userId, const std::string& key, const std::string& kind,
              const json& answer) {
  db.Query("INSERT INTO bookings (user_id, booking_key, kind, answer) VALUES (?, ?, ?, ?)")
      .Bind(1, userId)
      .Bind(2, key)
      .Bind(3, kind)
      .Bind(4, answer.dump())
      .Run();
}

std::vector<LedgerEntry> Of(Db& db, int64_t userId) {
  std::vector<LedgerEntry> out;
  // Ordered by id because entries of one Book can carry the same time.
  Stmt q = db.Query(
      "SELECT at, field, old_value, new_value, audit, source, ref FROM ledger WHERE user_id = ? "
      "ORDER BY id");
  q.Bind(1, userId);
  while (q.Step())
    out.push_back({q.Int(0), q.Text(1), q.Int(2), q.Int(3), q.Text(4), q.Text(5), q.Int(6)});
  return out;
}

}  // namespace server::Ledger
