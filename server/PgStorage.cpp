/*
 * Runs database work on a bounded pool of PostgreSQL connections, opened on demand and reused
 * while healthy. Submit wraps its work in a transaction and repeats all of it after a retryable
 * DbError, so the work may run up to eight times; RunRead passes its job straight through. Both
 * borrow their connection from WithConnection.
 */
#include "PgStorage.h"

#include <algorithm>
#include <thread>

#include "DbError.h"
#include "Schema.h"
#include "Transaction.h"

namespace server {
namespace {

// A lost serialization race is run again; one that keeps losing is reported as busy.
constexpr int kAttempts = 8;

}  // namespace

PgStorage::PgStorage(std::string url)
    : url_(std::move(url)),
      // Several instances share the database server's connection limit (100 by default).
      maxConnections_(std::clamp<size_t>(std::thread::hardware_concurrency(), 4, 16)) {
  WithConnection([](PgDb& db) { Schema::Migrate(db); });
}

void PgStorage::Submit(Isolation level, const std::function<void(Db&)>& work) {
  for (int attempt = 1;; ++attempt) {
    try {
      WithConnection([&](PgDb& db) {
        Transaction t(db, level);
        work(db);
        t.Commit();
      });
      return;
    } catch (const DbError& e) {
      if (!e.retry() || attempt == kAttempts) throw;
    }
  }
}

void PgStorage::RunRead(const std::function<void(Db&)>& job) {
  WithConnection([&](PgDb& db) { job(db); });
}

void PgStorage::WithConnection(const std::function<void(PgDb&)>& job) {
  std::unique_ptr<PgDb> db;
  {
    std::unique_lock<std::mutex> lock(mutex_);
    free_.wait(lock, [&] { return !idle_.empty() || open_ < maxConnections_; });
    if (!idle_.empty()) {
      db = std::move(idle_.back());
      idle_.pop_back();
    } else {
      // Claims the slot before connecting outside the lock, so that threads opening at once cannot
      // exceed maxConnections_.
      ++open_;
    }
  }
  auto giveBack = [&] {
    std::lock_guard<std::mutex> lock(mutex_);
    if (db && db->healthy()) {
      idle_.push_back(std::move(db));
    } else {
      // A failed open leaves db null and ends here too, which frees its slot.
      db.reset();
      --open_;
    }
    free_.notify_one();
  };
  try {
    if (!db) db = std::make_unique<PgDb>(url_);
    job(*db);
  } catch (...) {
    giveBack();
    throw;
  }
  giveBack();
}

}  // namespace server
