#include "SqliteDb.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <unistd.h>

#include <cstdio>

#include "DbError.h"
#include "server/base/Log.h"

namespace server {
namespace {

constexpr const char* kJournalSizeLimit = "PRAGMA journal_size_limit=4194304";

DbError Error(sqlite3* db, int rc) {
  return DbError(rc & 0xff,
                 std::string("sqlite: ") + (db ? sqlite3_errmsg(db) : sqlite3_errstr(rc)));
}

void Check(sqlite3* db, int rc) {
  if (rc != SQLITE_OK) throw Error(db, rc);
}

// SQLite counts its memory use under one process-wide mutex on every allocation unless told not
// to, which serialises the reader threads; nothing here reads the counts. This must come before
// SQLite's first use in the process, and later calls change nothing.
void ConfigureOnce() {
  static const bool configured = [] {
    sqlite3_config(SQLITE_CONFIG_MEMSTATUS, 0);
    return true;
  }();
  (void)configured;
}

}  // namespace

class SqliteDb::Prepared : public PreparedStmt {
 public:
  explicit Prepared(sqlite3_stmt* stmt) : stmt_(stmt) {}
  ~Prepared() override { sqlite3_finalize(stmt_); }
  void Bind(int i, int64_t value) override { Check(db(), sqlite3_bind_int64(stmt_, i, value)); }
  void Bind(int i, std::string_view text) override {
    Check(db(),
          sqlite3_bind_text64(stmt_, i, text.data(), text.size(), SQLITE_TRANSIENT, SQLITE_UTF8));
  }
  void BindBlob(int i, const void* data, size_t size) override {
    Check(db(), sqlite3_bind_blob64(stmt_, i, data, size, SQLITE_TRANSIENT));
  }
  bool Step() override {
    int rc = sqlite3_step(stmt_);
    if (rc == SQLITE_ROW) return true;
    if (rc == SQLITE_DONE) return false;
    throw Error(db(), rc);
  }
  int Changes() const override { return sqlite3_changes(db()); }
  int64_t Int(int column) const override { return sqlite3_column_int64(stmt_, column); }
  std::string Text(int column) const override {
    const void* p = sqlite3_column_blob(stmt_, column);
    return p ? std::string(static_cast<const char*>(p),
                           static_cast<size_t>(sqlite3_column_bytes(stmt_, column)))
             : std::string();
  }
  void Reset() override {
    sqlite3_reset(stmt_);
    sqlite3_clear_bindings(stmt_);
  }

 private:
  sqlite3* db() const { return sqlite3_db_handle(stmt_); }
  sqlite3_stmt* stmt_;
};

void CreatePrivateFile(const std::string& path) {
  if (path != ":memory:" && path.rfind("file:", 0) != 0)
    if (int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0600); fd >= 0)
      ::close(fd);
}

SqliteDb::SqliteDb(const std::string& path, Durability durability, SqliteRole role) {
  ConfigureOnce();
  // The file holds password hashes and session tokens.
  CreatePrivateFile(path);
  int flags =
      SQLITE_OPEN_NOMUTEX | (role == SqliteRole::Writer ? SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE
                                                        : SQLITE_OPEN_READWRITE);
  int rc = sqlite3_open_v2(path.c_str(), &db_, flags, nullptr);
  if (rc != SQLITE_OK) {
    DbError error = Error(db_, rc);
    sqlite3_close(db_);
    throw error;
  }
  sqlite3_busy_timeout(db_, 5000);
  Exec("PRAGMA journal_mode=WAL");
  // WAL + NORMAL: a commit is in the OS before it returns, so it survives a killed process; FULL
  // also syncs the WAL to disk on every commit, which covers power loss.
  Exec(durability == Durability::Full ? "PRAGMA synchronous=FULL" : "PRAGMA synchronous=NORMAL");
  Exec("PRAGMA foreign_keys=ON");
  Exec(kJournalSizeLimit);
  // Small private page caches (the OS caches the file for every connection anyway), so memory
  // stays flat in the size of the database and the number of clients. No memory mapping: each
  // connection would map the file again and count it again in the process's memory, for no
  // gain in speed here.
  Exec("PRAGMA mmap_size=0");
  if (role == SqliteRole::Writer) {
    Exec("PRAGMA cache_size=-8192");
    // The writer never checkpoints inside a commit: its checkpointer does, beside it.
    Exec("PRAGMA wal_autocheckpoint=0");
    sqlite3_wal_hook(
        db_,
        [](void* self, sqlite3*, const char*, int pages) {
          static_cast<SqliteDb*>(self)->walPages_ = pages;
          return SQLITE_OK;
        },
        this);
  } else if (role == SqliteRole::Reader) {
    Exec("PRAGMA cache_size=-1024");
    Exec("PRAGMA query_only=1");
  } else {
    Exec("PRAGMA cache_size=-1024");
    Exec("PRAGMA wal_autocheckpoint=0");
    // A checkpoint that waits for readers holds the write lock meanwhile: it gives up soon, so a
    // commit never waits long behind it, and is tried again after a later commit.
    sqlite3_busy_timeout(db_, 100);
  }
}

SqliteDb::~SqliteDb() {
  cache_.clear();
  sqlite3_close(db_);
}

Stmt SqliteDb::Query(std::string_view sql) {
  auto it = cache_.find(sql);
  if (it == cache_.end()) {
    sqlite3_stmt* stmt = nullptr;
    Check(db_, sqlite3_prepare_v3(db_, sql.data(), static_cast<int>(sql.size()),
                                  SQLITE_PREPARE_PERSISTENT, &stmt, nullptr));
    it = cache_.emplace(std::string(sql), std::make_unique<Prepared>(stmt)).first;
  }
  return Stmt(it->second.get());
}

void SqliteDb::Exec(const std::string& sql) {
  Check(db_, sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, nullptr));
}

void SqliteDb::Begin(Isolation) {
  Query("BEGIN IMMEDIATE").Run();
}

bool SqliteDb::InTransaction() const {
  return sqlite3_get_autocommit(db_) == 0;
}

bool SqliteDb::Checkpoint(CheckpointMode mode) {
  const int modes[] = {SQLITE_CHECKPOINT_PASSIVE, SQLITE_CHECKPOINT_RESTART,
                       SQLITE_CHECKPOINT_TRUNCATE};
  int logged = 0, copied = 0;
  const int rc =
      sqlite3_wal_checkpoint_v2(db_, nullptr, modes[static_cast<int>(mode)], &logged, &copied);
  if (rc != SQLITE_OK && rc != SQLITE_BUSY && rc != SQLITE_LOCKED)
    Log::Write(Log::Level::Error, std::string("checkpoint: ") + sqlite3_errmsg(db_));
  return rc == SQLITE_OK && logged == copied;
}

}  // namespace server
