#include "Db.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <unistd.h>

#include "DbError.h"

namespace server {

Db::Db(const std::string& path, Durability durability) {
  // The file holds password hashes and session tokens: a new one is made readable by its owner
  // only, and SQLite gives its -wal and -shm files the database's mode.
  if (path != ":memory:" && path.rfind("file:", 0) != 0)
    if (int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0600); fd >= 0)
      ::close(fd);
  int rc =
      sqlite3_open_v2(path.c_str(), &db_,
                      SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr);
  if (rc != SQLITE_OK) {
    DbError error(db_, rc);
    sqlite3_close(db_);
    throw error;
  }
  sqlite3_busy_timeout(db_, 5000);
  Exec("PRAGMA journal_mode=WAL");
  // WAL + NORMAL: a commit is in the OS before it returns, so it survives a killed process; FULL
  // also syncs the WAL to disk on every commit, which covers power loss.
  Exec(durability == Durability::Full ? "PRAGMA synchronous=FULL" : "PRAGMA synchronous=NORMAL");
  Exec("PRAGMA foreign_keys=ON");
}

Db::~Db() {
  for (auto& [_, stmt] : cache_) sqlite3_finalize(stmt);
  sqlite3_close(db_);
}

Stmt Db::Query(std::string_view sql) {
  auto it = cache_.find(sql);
  if (it == cache_.end()) {
    sqlite3_stmt* stmt = nullptr;
    DbError::Check(db_, sqlite3_prepare_v3(db_, sql.data(), static_cast<int>(sql.size()),
                                           SQLITE_PREPARE_PERSISTENT, &stmt, nullptr));
    it = cache_.emplace(std::string(sql), stmt).first;
  }
  return Stmt(it->second);
}

void Db::OnCommit(std::function<void(int walPages)> f) {
  onCommit_ = std::move(f);
  sqlite3_wal_hook(
      db_,
      [](void* self, sqlite3*, const char*, int pages) {
        static_cast<Db*>(self)->onCommit_(pages);
        return SQLITE_OK;
      },
      this);
}

void Db::Checkpoint() {
  DbError::Check(
      db_, sqlite3_wal_checkpoint_v2(db_, nullptr, SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr));
}

void Db::Exec(const std::string& sql) {
  DbError::Check(db_, sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, nullptr));
}

}  // namespace server
