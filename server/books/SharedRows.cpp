/*
 * Reads and overwrites single rows of the shared table, picked by table name and owner. Put checks
 * the whole JSON row before it starts a write, so a bad row is refused without touching the
 * database. Neither call inserts: a pair of name and owner with no row ends in 404.
 */
#include "SharedRows.h"

#include <limits>
#include <nlohmann/json.hpp>

#include "server/base/HttpError.h"

namespace server {
namespace {

constexpr size_t kMaxSlot = 64;
constexpr int kSlots = 10;

// JSON integers above the int64 range arrive as unsigned; they must not wrap into it.
bool IsInt64(const nlohmann::json& value) {
  // is_number_integer also holds for unsigned values, so only those need the upper bound: -1
  // passes, 9223372036854775808 does not.
  return value.is_number_integer() &&
         (!value.is_number_unsigned() ||
          value.get<uint64_t>() <= static_cast<uint64_t>(std::numeric_limits<int64_t>::max()));
}

std::string Slot(int i) {
  return "s" + std::to_string(i);
}

}  // namespace

nlohmann::json SharedRows::Get(const std::string& table, int64_t owner) {
  return storage_.Read([&](Db& db) {
    Stmt q = db.Query(
        "SELECT id, user_id, s1, s2, s3, s4, s5, s6, s7, s8, s9, s10, token FROM shared "
        "WHERE tablename = ? AND user_id = ?");
    q.Bind(1, table).Bind(2, owner);
    if (!q.Step()) throw HttpError(404, "no such shared entry");
    nlohmann::json row = {{"id", q.Int(0)}, {"user_id", q.Int(1)}};
    // Columns follow the SELECT list from 0, so slot i sits at 1 + i: s1 at 2, s10 at 11, and
    // token after it at 12.
    for (int i = 1; i <= kSlots; ++i) row[Slot(i)] = q.Text(1 + i);
    row["token"] = q.Text(12);
    return row;
  });
}

void SharedRows::Put(const std::string& table, int64_t owner, const nlohmann::json& row) {
  if (!row.is_object()) throw HttpError(400, "the body must be a JSON object");
  for (auto& [name, value] : row.items()) {
    bool slot = false;
    // Names are compared whole, so "s0" or "s11" is no slot and is refused as a bad field.
    for (int i = 1; i <= kSlots; ++i) slot = slot || name == Slot(i);
    bool ok = slot ? value.is_string() && value.get_ref<const std::string&>().size() <= kMaxSlot
              : name == "token"                   ? value.is_string()
              : name == "id" || name == "user_id" ? IsInt64(value)
                                                  : false;
    if (!ok)
      throw HttpError(400, "bad field " + name + " (ten texts s1 to s10 of at most 64 bytes)");
  }
  // The loop above sees only fields that are present. This one makes sure all ten are there,
  // because the lookup in the const row below must not meet a missing key.
  for (int i = 1; i <= kSlots; ++i)
    if (!row.contains(Slot(i))) throw HttpError(400, "missing field " + Slot(i));
  int changed = storage_.Write([&](Db& db) {
    Stmt q = db.Query(
        "UPDATE shared SET s1 = ?, s2 = ?, s3 = ?, s4 = ?, s5 = ?, s6 = ?, s7 = ?, s8 = ?, s9 = ?, "
        "s10 = ? "
        "WHERE tablename = ? AND user_id = ?");
    for (int i = 1; i <= kSlots; ++i) q.Bind(i, row[Slot(i)].get<std::string>());
    q.Bind(11, table).Bind(12, owner);
    return q.Run();
  });
  if (changed == 0) throw HttpError(404, "no such shared entry");
}

}  // namespace server
