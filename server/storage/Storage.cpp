#include "Storage.h"

#include "PgStorage.h"
#include "SqliteStorage.h"

namespace server {
namespace {

// The check of the request the thread serves, for the storage it belongs to.
struct ThreadCheck {
  const Storage* storage = nullptr;
  Storage::Check check;
  bool held = false;
};
thread_local std::optional<ThreadCheck> threadCheck;

}  // namespace

void Storage::CheckWithNextUse(Check check) {
  threadCheck = ThreadCheck{this, std::move(check), false};
}

std::optional<Storage::Check> Storage::PendingCheck() const {
  if (!threadCheck || threadCheck->storage != this || threadCheck->held) return std::nullopt;
  Check c = threadCheck->check;
  // The job may run on another thread (SQLite's writer) while this one waits for it.
  c.verify = [verify = std::move(c.verify), &held = threadCheck->held](Stmt& q) {
    verify(q);
    held = true;
  };
  return c;
}

void Storage::RunCheck(Db& db, const Check& check) {
  Stmt q = db.Query(check.sql);
  check.bind(q);
  check.verify(q);
}

void Storage::SettleCheck() {
  if (!threadCheck || threadCheck->storage != this) return;
  ThreadCheck pending = std::move(*threadCheck);
  threadCheck.reset();
  // On its own, not waiting for a statement that will not come.
  if (!pending.held) Read([&](Db& db) { Storage::RunCheck(db, pending.check); });
}

std::unique_ptr<Storage> Storage::Open(const std::string& db, Durability durability) {
  if (IsPostgresUrl(db)) return std::make_unique<PgStorage>(db);
  return std::make_unique<SqliteStorage>(db, durability);
}

}  // namespace server
