#include "Rows.h"

#include <limits>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "Ledger.h"
#include "RecordTable.h"
#include "server/base/HttpError.h"

namespace server {
namespace {

using nlohmann::json;

// JSON integers above the int64 range arrive as unsigned; they must not wrap into it.
bool IsInt32(const json& value) {
  if (value.is_number_unsigned())
    return value.get<uint64_t>() <= static_cast<uint64_t>(std::numeric_limits<int32_t>::max());
  return value.is_number_integer() && value.get<int64_t>() >= std::numeric_limits<int32_t>::min() &&
         value.get<int64_t>() <= std::numeric_limits<int32_t>::max();
}

const RecordTable& TableOf(const json& request) {
  if (!request.is_object()) throw HttpError(400, "the body must be a JSON object");
  auto api = request.find("api");
  if (api == request.end() || !api->is_string()) throw HttpError(400, "api must be a text");
  const RecordTable* table = RecordTable::Find(api->get<std::string>());
  if (!table) throw HttpError(404, "unknown api id");
  return *table;
}

// The record under `key`, checked against the table's fields; fields it lacks are absent.
const json& RecordOf(const RecordTable& table, const json& request, const char* key) {
  auto it = request.find(key);
  if (it == request.end() || !it->is_object())
    throw HttpError(400, std::string(key) + " must be a JSON object");
  for (auto& [name, value] : it->items()) {
    const Field* f = table.FindField(name);
    if (!f) throw HttpError(400, "unknown field " + name);
    bool ok = f->type == FieldType::Text ? value.is_string() : IsInt32(value);
    if (!ok)
      throw HttpError(
          400,
          "field " + name + (f->type == FieldType::Text ? " must be a text" : " must be an int32"));
  }
  return *it;
}

// Refuses a record or filter that names another account.
void CheckOwner(const json& record, int64_t userId) {
  auto it = record.find("user_id");
  if (it != record.end() && it->get<int64_t>() != userId)
    throw HttpError(403, "that row belongs to another account");
}

}  // namespace

std::pair<size_t, int64_t> Rows::Select(int64_t userId, const json& request, size_t limit,
                                        std::string& out) {
  const RecordTable& table = TableOf(request);
  const json& filter = RecordOf(table, request, "filter");
  int64_t key = userId;
  if (table.perPlayer) {
    CheckOwner(filter, userId);
  } else {
    // Only the key selects: an id of 0 (or none) is a key no row has, not "every row".
    key = filter.value("id", int64_t{0});
  }
  return storage_.Read([&](Db& db) {
    Stmt q = db.Query(table.selectByKey);
    q.Bind(1, key);
    size_t n = 0;
    int64_t version = 0;
    for (; n < limit && q.Step(); ++n) {
      if (n > 0) out += ',';
      table.AppendJson(q, out);
      version = table.perPlayer && n == 0 ? q.Int(table.versionColumn()) : 0;
    }
    return std::pair{n, version};
  });
}

Rows::Found Rows::Query(int64_t userId, const json& request) {
  Found found{"[", 0};
  found.version = Select(userId, request, std::numeric_limits<size_t>::max(), found.json).second;
  found.json += ']';
  return found;
}

std::optional<Rows::Found> Rows::First(int64_t userId, const json& request) {
  Found found;
  auto [n, version] = Select(userId, request, 1, found.json);
  if (n == 0) return std::nullopt;
  found.version = version;
  return found;
}

Rows::Written Rows::Update(int64_t userId, const json& request, int64_t basedOn) {
  const RecordTable& table = TableOf(request);
  const json& record = RecordOf(table, request, "record");
  if (!table.writable) throw HttpError(403, "this table is read-only");
  CheckOwner(record, userId);
  // One upsert that leaves the server's fields alone: a booking committed at the same time is
  // never written over, whatever the isolation. The version check is part of the same
  // statement, so two writers based on one version cannot both be stored. The job only reads
  // what the answer needs: the answer is built after the commit, off the writer that every
  // write waits for.
  struct Stored {
    int64_t version = 0;
    std::string staleRow;  // the row as it stands, when basedOn was stale
    std::optional<Money> money;
  };
  Stored stored = storage_.Write([&](Db& db) {
    Stored s;
    s.version = Write(db, userId, table, record, basedOn);
    if (s.version == 0) {
      Stmt q = db.Query(table.selectByKey);
      q.Bind(1, userId);
      if (!q.Step()) throw HttpError(412, "the row changed since it was read");
      table.AppendJson(q, s.staleRow);
      s.version = q.Int(table.versionColumn());
      return s;
    }
    // A row this write created had no version to match: the exception rolls the row back.
    if (basedOn != 0 && s.version == 1)
      throw HttpError(412, "there is no such row to match the version");
    if (&table == &RecordTable::Of<records::Player>()) s.money = Ledger::MoneyOf(db, userId);
    return s;
  });
  Written out;
  out.version = stored.version;
  out.body = json::object();
  if (!stored.staleRow.empty()) {
    out.status = 412;
    out.body["error"] = "the row changed since it was read";
    out.body["row"] = json::parse(stored.staleRow);
    out.body["version"] = out.version;
  } else if (stored.money) {
    out.body["player"] = Ledger::MoneyJson(*stored.money);
  }
  return out;
}

int64_t Rows::Write(Db& db, int64_t userId, const RecordTable& table, const json& record,
                    int64_t basedOn) {
  Stmt q = db.Query(table.upsert);
  q.Bind(1, userId);
  for (size_t i = 2; i < table.fields.size(); ++i) {
    const Field& f = table.fields[i];
    int param = static_cast<int>(i);
    auto it = record.find(f.name);
    // A field the writer left out is written as 0 or empty text, like any whole-record write; a
    // field the server writes starts so in a new row and is never taken from the record.
    const bool given = it != record.end() && f.writer != Writer::Server;
    if (f.type == FieldType::Int)
      q.Bind(param, given ? it->get<int64_t>() : int64_t{0});
    else
      q.Bind(param, given ? it->get<std::string>() : std::string());
  }
  q.Bind(static_cast<int>(table.fields.size()), basedOn);
  if (!q.Step()) return 0;
  const int64_t version = q.Int(0);
  q.Run();
  return version;
}

}  // namespace server
