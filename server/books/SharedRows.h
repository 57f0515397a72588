#pragma once
// Shared-table entries: rows by table name and owner (the leaderboard is "leaderboard", owner 1)
// that every signed-in player reads and writes whole. Only existing entries can be written; the
// operator creates them.

#include <cstdint>
#include <nlohmann/json_fwd.hpp>
#include <string>

#include "server/storage/Storage.h"

namespace server {

class SharedRows {
 public:
  explicit SharedRows(Storage& storage) : storage_(storage) {}

  /// The entry {"id","user_id","s1".."s10","token"}; throws HttpError 404 when there is none.
  nlohmann::json Get(const std::string& table, int64_t owner);
  /// Replaces s1..s10 with the row's ten texts (each at most 64 bytes); id, user_id and token in
  /// the row are ignored. Throws HttpError 400 for a bad row, 404 for an unknown entry.
  void Put(const std::string& table, int64_t owner, const nlohmann::json& row);

 private:
  Storage& storage_;
};

}  // namespace server
