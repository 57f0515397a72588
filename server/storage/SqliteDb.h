#pragma once
// A SQLite connection in WAL mode, set up the one way the server uses SQLite: the writer's
// connection with SQLite's automatic checkpoints off (it checkpoints between its groups), or a
// read-only reader's.

#include <map>
#include <memory>
#include <string>

#include "Db.h"

struct sqlite3;

namespace server {

enum class SqliteRole { Writer, Reader };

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
  /// Outside a transaction: when the write-ahead log has grown past a few MB since the last
  /// checkpoint, copies it into the database file as far as readers allow, so that the next
  /// write starts the log from its beginning and it never outgrows journal_size_limit for long.
  void CheckpointIfLarge();

 private:
  class Prepared;
  sqlite3* db_ = nullptr;
  std::map<std::string, std::unique_ptr<Prepared>, std::less<>> cache_;
  int walPages_ = 0;
};

}  // namespace server
