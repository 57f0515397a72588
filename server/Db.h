#pragma once
// One SQLite connection in WAL mode with a cache of prepared statements. Not thread-safe: one
// thread uses a connection at a time (see Storage).

#include <functional>
#include <map>
#include <string>
#include <string_view>

#include "ServerSettings.h"
#include "Stmt.h"

struct sqlite3;
struct sqlite3_stmt;

namespace server {

class Db {
 public:
  /// Opens (creating) the database file with the durability's synchronous mode; throws DbError.
  Db(const std::string& path, Durability durability);
  ~Db();
  Db(const Db&) = delete;
  Db& operator=(const Db&) = delete;

  /// A statement for this SQL, prepared once per connection and reused.
  Stmt Query(std::string_view sql);
  /// Runs SQL text that takes no parameters (schema, pragmas, transaction control).
  void Exec(const std::string& sql);
  /// Calls f with the number of pages in the write-ahead log after each commit on this connection.
  void OnCommit(std::function<void(int walPages)> f);
  /// Copies what the write-ahead log holds into the database file as far as readers allow,
  /// without blocking writers (a passive checkpoint).
  void Checkpoint();

 private:
  sqlite3* db_ = nullptr;
  std::map<std::string, sqlite3_stmt*, std::less<>> cache_;
  std::function<void(int)> onCommit_;
};

}  // namespace server
