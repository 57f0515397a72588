#pragma once
// One database connection with a cache of prepared statements. Not thread-safe: one thread uses
// a connection at a time (see Storage). SqliteDb and PgDb are the two kinds.

#include <string>
#include <string_view>

#include "Stmt.h"

namespace server {

enum class Dialect { Sqlite, Postgres };

/// What a SQLite commit survives: Full (synchronous=FULL) a crash of the process, a power loss
/// and an operating-system crash; Normal (synchronous=NORMAL) a crash of the process, while a
/// power loss may lose the last commits (the file stays consistent). PostgreSQL's is the
/// database server's own setting.
enum class Durability { Normal, Full };

/// True for a postgresql:// or postgres:// URL, which names a PostgreSQL database; anything
/// else names a SQLite file.
inline bool IsPostgresUrl(std::string_view db) {
  return db.starts_with("postgresql://") || db.starts_with("postgres://");
}

/// How much of other transactions a write transaction may see. SQLite runs one write at a time,
/// so every SQLite write is serializable whatever is asked; PostgreSQL honours the level.
enum class Isolation { ReadCommitted, Serializable };

class Db {
 public:
  virtual ~Db() = default;
  Db() = default;
  Db(const Db&) = delete;
  Db& operator=(const Db&) = delete;

  virtual Dialect dialect() const = 0;
  /// A statement for this SQL (`?` placeholders), prepared once per connection and reused.
  virtual Stmt Query(std::string_view sql) = 0;
  /// Runs SQL text that takes no parameters (schema, settings, transaction control).
  virtual void Exec(const std::string& sql) = 0;
  /// Starts a write transaction at this level.
  virtual void Begin(Isolation level) = 0;
  /// False once the connection is lost; the owner then opens a new one.
  virtual bool healthy() const { return true; }
};

}  // namespace server
