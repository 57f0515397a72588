#pragma once
// Reads and whole-row writes of the record tables, always on behalf of one signed-in account:
// the owner comes from the caller's token, and a request naming another account is refused.

#include <cstdint>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <utility>

#include "RecordTable.h"
#include "server/storage/Storage.h"

namespace server {

class Rows {
 public:
  explicit Rows(Storage& storage) : storage_(storage) {}

  /// A read's answer: the JSON text, and the version of the row it holds (0 when it holds none
  /// or several, or the table keeps no versions).
  struct Found {
    std::string json;
    int64_t version = 0;
  };
  /// A write's answer: 200 with the answer below and the row's new version, or 412 when the
  /// write was based on a version that is no longer the row's (nothing stored), with
  /// {"error","row","version"}: the row as it stands and its version.
  struct Written {
    int status = 200;
    nlohmann::json body;
    int64_t version = 0;
  };

  /// {"api","filter"} -> the JSON array of matching records (possibly empty). Only the key field
  /// of the filter selects: user_id (must be the caller's) or, for settings rows, id (0 = none).
  Found Query(int64_t userId, const nlohmann::json& request);
  /// The first record Query would give, as JSON; nullopt when there is none.
  std::optional<Found> First(int64_t userId, const nlohmann::json& request);
  /// {"api","record"}: writes the caller's row of that table, creating it if it is missing. The
  /// fields the server writes keep their stored values whatever the record carries (see
  /// RecordTable's Writer). The answer is {"player": the stored money fields} for the Player
  /// table, {} for the others. With basedOn (a version the caller read; 0 for none) the write is
  /// stored only over that version of an existing row: 412 otherwise.
  Written Update(int64_t userId, const nlohmann::json& request, int64_t basedOn = 0);
  /// The statements of one Update, on a connection inside a write transaction (the benchmark's
  /// bare loop runs exactly these); the record is already checked. Returns the row's new
  /// version (1 for a row it created), or 0 when basedOn is stale and nothing was written.
  static int64_t Write(Db& db, int64_t userId, const RecordTable& table,
                       const nlohmann::json& record, int64_t basedOn = 0);

 private:
  /// Appends at most `limit` matching records to `out`, separated by commas; returns how many
  /// and, when it is one row of a table that keeps versions, its version.
  std::pair<size_t, int64_t> Select(int64_t userId, const nlohmann::json& request, size_t limit,
                                    std::string& out);

  Storage& storage_;
};

}  // namespace server
