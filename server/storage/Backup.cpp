/*
 * Copies a SQLite database into another file, for a backup or a restore, and checks the integrity
 * of what was written. A backup is built under a temporary name and renamed last. A restore checks
 * its source first, then writes into the database file under an exclusive flock, which a server's
 * shared hold on that file blocks.
 */
#include "Backup.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <sys/file.h>
#include <unistd.h>

#include <filesystem>
#include <stdexcept>

#include "Db.h"

namespace server {
namespace {

// A failed sqlite3_open_v2 can still leave a handle that must be closed; closing null does
// nothing.
struct Handle {
  sqlite3* db = nullptr;
  ~Handle() { sqlite3_close(db); }
};

void Open(Handle& h, const std::string& path, int flags, const char* what) {
  if (sqlite3_open_v2(path.c_str(), &h.db, flags, nullptr) != SQLITE_OK)
    throw std::runtime_error(std::string("cannot open the ") + what + " " + path + ": " +
                             sqlite3_errmsg(h.db));
  sqlite3_busy_timeout(h.db, 5000);
}

// Copies every page of `from` into `to` in one go (SQLite's online backup).
void Copy(sqlite3* from, sqlite3* to, const std::string& what) {
  sqlite3_backup* b = sqlite3_backup_init(to, "main", from, "main");
  if (!b) throw std::runtime_error(what + ": " + sqlite3_errmsg(to));
  int rc = sqlite3_backup_step(b, -1);
  // Finishing before the result is tested frees the backup object on failure too; a complete copy
  // reports SQLITE_DONE, not SQLITE_OK.
  sqlite3_backup_finish(b);
  if (rc != SQLITE_DONE) throw std::runtime_error(what + ": " + sqlite3_errstr(rc));
}

void Check(sqlite3* db, const std::string& path) {
  sqlite3_stmt* q = nullptr;
  std::string result;
  // A sound database yields the single row "ok"; problems come as other text, joined here for the
  // message. If no row arrives, SQLite's own error is reported instead.
  if (sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &q, nullptr) == SQLITE_OK)
    while (sqlite3_step(q) == SQLITE_ROW)
      result += reinterpret_cast<const char*>(sqlite3_column_text(q, 0));
  sqlite3_finalize(q);
  if (result != "ok")
    throw std::runtime_error(path + " is not a sound database (integrity check: " +
                             (result.empty() ? sqlite3_errmsg(db) : result) + ")");
}

void RefusePostgres(const std::string& db) {
  if (IsPostgresUrl(db))
    throw std::runtime_error(
        "backup and restore are for SQLite files; back up PostgreSQL with pg_dump and restore "
        "with pg_restore (see the README)");
}

}  // namespace

void Backup::Take(const std::string& db, const std::string& file) {
  RefusePostgres(db);
  if (!std::filesystem::exists(db)) throw std::runtime_error("no database at " + db);
  const std::string temporary = file + ".partial";
  // A leftover from an interrupted run would make the O_EXCL creation below fail.
  std::filesystem::remove(temporary);
  {
    Handle from, to;
    Open(from, db, SQLITE_OPEN_READONLY, "database");
    // Readable by its owner only: a backup holds what the database holds.
    if (int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600); fd >= 0)
      ::close(fd);
    // Without SQLITE_OPEN_CREATE, SQLite uses the file made above, which keeps its 0600 mode.
    Open(to, temporary, SQLITE_OPEN_READWRITE, "backup file");
    Copy(from.db, to.db, "backup of " + db);
    Check(to.db, temporary);
  }
  // Both handles are closed by now; an earlier failure leaves any previous backup untouched.
  std::filesystem::rename(temporary, file);
}

void Backup::Restore(const std::string& file, const std::string& db) {
  RefusePostgres(db);
  Handle from;
  Open(from, file, SQLITE_OPEN_READONLY, "backup file");
  Check(from.db, file);
  const int fd = ::open(db.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
  if (fd < 0) throw std::runtime_error("cannot open the database " + db);
  // A running server holds a shared lock on its database: then the restore must wait.
  if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
    ::close(fd);
    throw std::runtime_error("a server is running on " + db +
                             "; stop it (systemctl stop corvex-server) and restore again");
  }
  try {
    Handle to;
    Open(to, db, SQLITE_OPEN_READWRITE, "database");
    Copy(from.db, to.db, "restore into " + db);
    Check(to.db, db);
  } catch (...) {
    ::close(fd);
    throw;
  }
  ::close(fd);
}

Backup::ServerHold::ServerHold(const std::string& db) {
  if (IsPostgresUrl(db) || db == ":memory:") return;
  // Without O_CREAT, a missing file leaves fd_ negative and nothing is held.
  fd_ = ::open(db.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd_ >= 0) ::flock(fd_, LOCK_SH | LOCK_NB);
}

Backup::ServerHold::~ServerHold() {
  if (fd_ >= 0) ::close(fd_);
}

}  // namespace server
