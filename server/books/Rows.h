#pragma once
// Reads and whole-row writes of the record tables, always on behalf of one signed-in account:
// the owner comes from the caller's token, and a request naming another account is refused.

#include <cstdint>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>

#include "RecordTable.h"
#include "server/storage/Storage.h"

namespace server {

class Rows {
 public:
  explicit Rows(Storage& storage) : storage_(storage) {}

  /// {"api","filter"} -> the JSON array of matching records (possibly empty). Only the key field
  /// of the filter selects: user_id (must be the caller's) or, for settings rows, id (0 = none).
  std::string Query(int64_t userId, const nlohmann::json& request);
  /// The first record Query would give, as JSON; nullopt when there is none.
  std::optional<std::string> First(int64_t userId, const nlohmann::json& request);
  /// {"api","record"}: writes the caller's row of that table, creating it if it is missing. The
  /// fields the server writes keep their stored values whatever the record carries (see
  /// RecordTable's Writer). Returns the answer: {"player": the stored money fields} for the
  /// Player table, {} for the others.
  nlohmann::json Update(int64_t userId, const nlohmann::json& request);
  /// The statements of one Update, on a connection inside a write transaction (the benchmark's
  /// bare loop runs exactly these); the record is already checked.
  static void Write(Db& db, int64_t userId, const RecordTable& table, const nlohmann::json& record);

 private:
  /// Appends at most `limit` matching records to `out`, separated by commas; returns how many.
  size_t Select(int64_t userId, const nlohmann::json& request, size_t limit, std::string& out);

  Storage& storage_;
};

}  // namespace server
