#pragma once
// The record tables players reach by API id: their fields in record order and the SQL that
// reads and writes them. Column names come only from these lists, never from a request.

#include <string>
#include <string_view>
#include <vector>

#include "records/Gamesit.h"
#include "records/Player.h"
#include "records/Purchase.h"
#include "records/Sessionid.h"
#include "records/Withdraw.h"
#include "server/storage/Stmt.h"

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
  std::vector<Field> fields;  // record order; "id" first, then "user_id" when perPlayer
  bool perPlayer;             // one row per account, keyed and owned by user_id
  bool writable;              // players may update their row
  // One parameter: user_id (perPlayer) or id. Selects every field in order and, for perPlayer
  // tables, the row's version after them (column versionColumn()).
  std::string selectByKey;
  // Parameters: user_id, every field after user_id in order, then the version the write is
  // based on (0 for none). Returns the row's new version, or no row when that version is stale.
  std::string upsert;
  std::vector<size_t> byName;  // the fields' indexes in the order of their names

  /// The column of selectByKey that holds a perPlayer row's version: moved on by every player
  /// write of the row (a new row starts at 1), and by nothing else.
  int versionColumn() const { return static_cast<int>(fields.size()); }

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
