#pragma once
// The record tables players reach by API id: their fields in record order and the SQL that
// reads and writes them. Column names come only from these lists, never from a request.

#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "Stmt.h"

namespace server {

enum class FieldType { Int, Text };

struct Field {
  std::string name;
  FieldType type;
};

struct RecordTable {
  std::string api;
  std::string table;
  std::vector<Field> fields;  // record order; "id" first, then "user_id" when perPlayer
  bool perPlayer;             // one row per account, keyed and owned by user_id
  bool writable;              // players may update their row
  std::string selectByKey;    // one parameter: user_id (perPlayer) or id
  std::string upsert;         // parameters: user_id, then every field after user_id in order

  /// The table of this API id, or nullptr when there is none.
  static const RecordTable* Find(std::string_view api);
  /// The field of this name, or nullptr.
  const Field* FindField(std::string_view name) const;
  /// The record of the current row of a statement that selected every field in order.
  nlohmann::json ToJson(const Stmt& q) const;
};

}  // namespace server
