#pragma once
// Backups of a SQLite database, taken while the server runs, and their restore, which only runs
// while no server holds the database. (PostgreSQL has its own tools: pg_dump and pg_restore.)

#include <string>

namespace server {

class Backup {
 public:
  /// Copies the database `db` into `file` as one consistent snapshot, with SQLite's online
  /// backup; writers go on meanwhile. The copy is checked (integrity_check) before it is kept.
  /// Throws std::runtime_error with the reason.
  static void Take(const std::string& db, const std::string& file);
  /// Replaces the database `db` (created if missing) with the backup `file`, after checking the
  /// backup. Throws std::runtime_error when a server holds `db` or the backup is unsound.
  static void Restore(const std::string& file, const std::string& db);

  /// Held by a running server for its SQLite database (a shared lock on the file, beside
  /// SQLite's own), so that a restore can tell the database is in use.
  class ServerHold {
   public:
    explicit ServerHold(const std::string& db);
    ~ServerHold();
    ServerHold(const ServerHold&) = delete;
    ServerHold& operator=(const ServerHold&) = delete;

   private:
    int fd_ = -1;
  };
};

}  // namespace server
