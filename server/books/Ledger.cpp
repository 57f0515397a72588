/*
 * Applies changes to the player's money columns and writes the ledger entries and kept answers
 * that go with them. kFields ties each column to its member of Money, and its order is also the
 * column order of the queries, so reading, adding and reporting loop over one table. A booking
 * under a key asks Answered first, then uses Book or Note, then Remember. All of it belongs in one
 * transaction, so that a thrown refusal undoes row, entries and answer together.
 */
#include "Ledger.h"

#include <array>
#include <limits>
#include <string_view>
#include <utility>
#include <vector>

#include "server/base/Clock.h"
#include "server/base/HttpError.h"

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

// The field name is borrowed, so its text must outlive the call to Entries: kFields points to
// literals, and Note passes a string its caller keeps alive.
struct Change {
  const char* field;
  int64_t oldValue, newValue;
};

// The entries of one booking, in one statement.
void Entries(Db& db, int64_t userId, const std::vector<Change>& changes, const std::string& source,
             int64_t ref, const std::string& what) {
  // Without changes the VALUES list would be empty, which is not valid SQL.
  if (changes.empty()) return;
  std::string sql =
      "INSERT INTO ledger (user_id, at, field, old_value, new_value, audit, source, ref) VALUES ";
  for (size_t i = 0; i < changes.size(); ++i)
    sql += i ? ", (?, ?, ?, ?, ?, ?, ?, ?)" : "(?, ?, ?, ?, ?, ?, ?, ?)";
  Stmt q = db.Query(sql);
  // Read once, so all entries of a booking carry the same time.
  const int64_t now = Clock::Now();
  int p = 0;
  for (const Change& c : changes) {
    // Each entry takes eight placeholders: the first binds 1 to 8, the second 9 to 16.
    const int at = p;
    q.Bind(at + 1, userId).Bind(at + 2, now).Bind(at + 3, std::string_view(c.field));
    q.Bind(at + 4, c.oldValue).Bind(at + 5, c.newValue).Bind(at + 6, what);
    q.Bind(at + 7, source).Bind(at + 8, ref);
    p += 8;
  }
  q.Run();
}

// Takes the sum in 64 bits, so a stored 2147483600 plus 100 arrives as 2147483700 and is caught
// instead of wrapping round.
bool FitsInt32(int64_t v) {
  return v >= std::numeric_limits<int32_t>::min() && v <= std::numeric_limits<int32_t>::max();
}

}  // namespace

std::string KeyOf(const json& request) {
  auto it = request.find("key");
  // The type is tested before the text is read, because get would throw the JSON library's own
  // error for a number.
  if (it == request.end() || !it->is_string() || it->get<std::string>().empty() ||
      it->get<std::string>().size() > 128)
    throw HttpError(400, "key must be a text of 1 to 128 bytes");
  return it->get<std::string>();
}

Money MoneyOf(Db& db, int64_t userId) {
  Stmt q = db.Query(
      "SELECT gold, diamond, \"totalDget\", \"totalGbuy\", \"totalGwin\", \"totalGloos\", "
      "\"totalMget\", dmodel FROM player WHERE user_id = ?");
  q.Bind(1, userId);
  Money m;
  if (!q.Step()) return m;
  // Result column i belongs to kFields[i], so the SELECT list and the table must keep the same
  // order; dmodel follows as column 7.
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

// Checks the change against the row as read, applies it in one UPDATE and derives the entries from
// the values that come back. The test for a negative balance comes after the row has changed, so a
// caller must let the exception leave its transaction and not catch it inside.
Money Book(Db& db, int64_t userId, const Money& change, const std::string& source, int64_t ref,
           const std::string& what) {
  {
    // The join starts from users, so a known account without a player row still gives a result,
    // with 0 in column 1 and zeros for the money. Columns 2 to 8 follow kFields, hence the + 2
    // below.
    Stmt q = db.Query(
        "SELECT u.banned, CASE WHEN p.user_id IS NULL THEN 0 ELSE 1 END, COALESCE(p.gold, 0), "
        "COALESCE(p.diamond, 0), COALESCE(p.\"totalDget\", 0), COALESCE(p.\"totalGbuy\", 0), "
        "COALESCE(p.\"totalGwin\", 0), COALESCE(p.\"totalGloos\", 0), "
        "COALESCE(p.\"totalMget\", 0) FROM users u LEFT JOIN player p ON p.user_id = u.id "
        "WHERE u.id = ?");
    q.Bind(1, userId);
    if (!q.Step()) throw HttpError(401, "unknown account");
    // The total won only rises: no booking takes a win back.
    if (change.totalGwin < 0) throw HttpError(409, "refused: totalGwin never falls");
    if (q.Int(0) != 0 && source != "grant" && source != "refund")
      throw HttpError(409, "refused: the account is banned");
    // The columns are 32-bit: a sum beyond them is refused, not left to the database's error.
    for (std::size_t i = 0; i < kFields.size(); ++i)
      if (!FitsInt32(q.Int(static_cast<int>(i) + 2) + change.*kFields[i].second))
        throw HttpError(409, std::string("refused: ") + kFields[i].first + " out of range");
    // A player registered before rows were made at registration may have none yet.
    if (q.Int(1) == 0) db.Query("INSERT INTO player (user_id) VALUES (?)").Bind(1, userId).Run();
  }
  // Added to the stored values where they stand, so that a booking committed meanwhile (at any
  // isolation) is never written over; the values before are what the change leaves out.
  Stmt u = db.Query(
      "UPDATE player SET gold = gold + ?, diamond = diamond + ?, \"totalDget\" = \"totalDget\" + "
      "?, \"totalGbuy\" = \"totalGbuy\" + ?, \"totalGwin\" = \"totalGwin\" + ?, \"totalGloos\" "
      "= \"totalGloos\" + ?, \"totalMget\" = \"totalMget\" + ? WHERE user_id = ? RETURNING "
      "gold, diamond, \"totalDget\", \"totalGbuy\", \"totalGwin\", \"totalGloos\", "
      "\"totalMget\", dmodel");
  // Placeholders 1 to 7 are the changes in kFields order, and 8 is the user.
  for (std::size_t i = 0; i < kFields.size(); ++i)
    u.Bind(static_cast<int>(i) + 1, change.*kFields[i].second);
  u.Bind(static_cast<int>(kFields.size()) + 1, userId);
  if (!u.Step()) throw HttpError(401, "unknown account");
  Money now;
  for (std::size_t i = 0; i < kFields.size(); ++i)
    now.*kFields[i].second = u.Int(static_cast<int>(i));
  now.dmodel = u.Text(static_cast<int>(kFields.size()));
  u.Run();
  // The old value is worked out from the new one: gold of 70 after a change of -30 is entered as
  // 100 to 70. This stays right when another booking changed the row after the SELECT above.
  std::vector<Change> changes;
  for (const auto& [name, member] : kFields)
    if (change.*member != 0) changes.push_back({name, now.*member - change.*member, now.*member});
  // Refused after the update: the exception rolls the whole booking back.
  if (now.gold < 0 && change.gold < 0) throw HttpError(409, "refused: not enough gold");
  // A balance already below zero blocks only a change that lowers it further: with diamonds at -1,
  // a booking of gold alone still passes.
  if (now.diamond < 0 && change.diamond < 0) throw HttpError(409, "refused: not enough diamonds");
  Entries(db, userId, changes, source, ref, what);
  return now;
}

// Makes no ledger entry, as no money column changes. Without a player row the update would match
// nothing; in Spin, Book has made the row by then.
void SetSpinRecord(Db& db, int64_t userId, const std::string& dmodel) {
  db.Query("UPDATE player SET dmodel = ? WHERE user_id = ?").Bind(1, dmodel).Bind(2, userId).Run();
}

// Writes the entry alone; the state it tells of is changed by the caller, in the same transaction.
void Note(Db& db, int64_t userId, const std::string& field, int64_t oldValue, int64_t newValue,
          const std::string& source, int64_t ref, const std::string& what) {
  Entries(db, userId, {{field.c_str(), oldValue, newValue}}, source, ref, what);
}

std::optional<json> Answered(Db& db, int64_t userId, const std::string& key,
                             const std::string& kind) {
  Stmt q = db.Query("SELECT kind, answer FROM bookings WHERE user_id = ? AND booking_key = ?");
  q.Bind(1, userId).Bind(2, key);
  if (!q.Step()) return std::nullopt;
  // Keys are looked up per player across all kinds. A spin's key sent with a payout is refused,
  // since the kept answer has the fields of a spin.
  if (q.Text(0) != kind) throw HttpError(409, "refused: the key belongs to another booking");
  return json::parse(q.Text(1));
}

// The answer is kept as text and given back as it was, so callers leave out what must be fresh on
// a repeat, such as the player's money or a ticket's secret.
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
  // Sorted by id, because the entries of one booking share the same time.
  Stmt q = db.Query(
      "SELECT at, field, old_value, new_value, audit, source, ref FROM ledger WHERE user_id = ? "
      "ORDER BY id");
  q.Bind(1, userId);
  while (q.Step())
    out.push_back({q.Int(0), q.Text(1), q.Int(2), q.Int(3), q.Text(4), q.Text(5), q.Int(6)});
  return out;
}

}  // namespace server::Ledger
