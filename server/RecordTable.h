#pragma once
// The record tables players reach by API id: their fields in record order and the SQL that
// reads and writes them. Column names come only from these lists, never from a request.

#include <string>
#include <string_view>
#include <vector>

#include "Stmt.h"
#include "records/Gamesit.h"
#include "records/Player.h"
#include "records/Purchase.h"
#include "records/Sessionid.h"
#include "records/Withdraw.h"

namespace server {

enum class FieldType { Int, Text };

/// Who writes a field. A player's whole-row write stores only the fields it may write; the
/// others keep their stored values (a new row starts them at 0 or empty text).
enum class Writer {
  Player,
  Server,       // money and what the server's bookings set
  PlayerUntil,  // the player's until the table's `frozen` condition holds, then kept
};

struct Field {
  std::string name;
  FieldType type;
  Writer writer = Writer::Player;
};

struct RecordTable {
  std::string api;
  std::string table;
  std::vector<Field> fields;   // record order; "id" first, then "user_id" when perPlayer
  bool perPlayer;              // one row per account, keyed and owned by user_id
  bool writable;               // players may update their row
  std::string selectByKey;     // one parameter: user_id (perPlayer) or id
  std::string upsert;          // parameters: user_id, then every field after user_id in order
  std::vector<size_t> byName;  // the fields' indexes in the order of their names

  /// The table of this API id, or nullptr when there is none.
  static const RecordTable* Find(std::string_view api);
  /// The table of a record type (its R::kApi); every record type has one.
  template <class R>
  static const RecordTable& Of() {
    return *Find(R::kApi);
  }
  /// The field of this name, or nullptr.
  const Field* FindField(std::string_view name) const;
  /// Appends the record of the current row of a statement that selected every field in order,
  /// as a JSON object with its keys in name order.
  void AppendJson(const Stmt& q, std::string& out) const;
};

}  // namespace server
