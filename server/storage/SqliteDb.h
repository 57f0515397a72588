#pragma once
// A SQLite connection in WAL mode, set up the one way the server uses SQLite: the writer's
// connection with SQLite's automatic checkpoints off (a checkpointer of its own copies the log
// into the database file), a read-only reader's, or that checkpointer's.

#include <map>
#include <memory>
#include <string>

#include "Db.h"

struct sqlite3;

namespace server {

enum class SqliteRole { Writer, Reader, Checkpointer };

enum class CheckpointMode { Passive, Restart, Truncate };

/// Creates an empty file at path readable by its owner only (mode 0600), unless one is there or
/// path is SQLite's ":memory:" or a "file:" URI. SQLite gives a database's -wal and -shm files the
/// database's mode, so a database opened on it stays private.
void CreatePrivateFile(const std::string& path);

class SqliteDb : public Db {
 public:
  /// Opens (creating, for the writer) the database file; throws DbError.
  SqliteDb(const std::string& path, Durability durability, SqliteRole role);
  ~SqliteDb() override;

  Dialect dialect() const override { return Dialect::Sqlite; }
  Stmt Query(std::string_view sql) override;
  void Exec(const std::string& sql) override;
  /// BEGIN IMMEDIATE: the write lock is taken at the start, so a write never fails half-way
  /// for want of it.
  void Begin(Isolation level) override;
  /// True while a transaction is open (SQLite ends one by itself after some errors).
  bool InTransaction() const;
  /// The size, in pages, past which the write-ahead log is checkpointed (a few MB).
  static constexpr int kCheckpointPages = 1024;
  /// The writer's: pages in the write-ahead log as its last commit left it.
  int walPages() const { return walPages_; }
  /// Copies the write-ahead log into the database file and flushes it as the durability asks.
  /// Passive copies what readers allow and waits for no one; Restart then waits for the writer
  /// and the readers so that the next commit starts the log from its beginning; Truncate also
  /// cuts the log file to nothing. True when the whole log was copied (false when busy).
  bool Checkpoint(CheckpointMode mode);

 private:
  class Prepared;
  sqlite3* db_ = nullptr;
  std::map<std::string, std::unique_ptr<Prepared>, std::less<>> cache_;
  int walPages_ = 0;
};

}  // namespace server
