#pragma once
// Reads and whole-row writes of the record tables, always on behalf of one signed-in account:
// the owner comes from the caller's token, and a request naming another account is refused.

#include <cstdint>
#include <nlohmann/json_fwd.hpp>

#include "RecordTable.h"
#include "Storage.h"

namespace server {

class Rows {
 public:
  explicit Rows(Storage& storage) : storage_(storage) {}

  /// {"api","filter"} -> the array of matching records (possibly empty). Only the key field of
  /// the filter selects: user_id (must be the caller's) or, for settings rows, id (0 = all).
  nlohmann::json Query(int64_t userId, const nlohmann::json& request);
  /// {"api","record"}: writes the caller's row of that table, creating it if it is missing.
  void Update(int64_t userId, const nlohmann::json& request);
  /// The statements of one Update, on a connection inside a write transaction (the benchmark's
  /// bare loop runs exactly these); the record is already checked.
  static void Write(Db& db, int64_t userId, const RecordTable& table, const nlohmann::json& record);

 private:
  Storage& storage_;
};

}  // namespace server
