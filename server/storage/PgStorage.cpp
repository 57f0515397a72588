#include "PgStorage.h"

#include <algorithm>
#include <chrono>
#include <random>
#include <thread>

#include "DbError.h"
#include "RequestDeadline.h"
#include "Schema.h"
#include "Transaction.h"

namespace server {
namespace {

// A lost serialization race is run again after a short random pause (so that the racers do not
// meet again at once); one that keeps losing is reported as busy.
constexpr int kAttempts = 30;

void PauseBeforeAttempt(int attempt) {
  thread_local std::minstd_rand random(std::random_device{}());
  unsigned most = 1u << std::min(attempt, 6);  // up to 64 ms
  std::this_thread::sleep_for(std::chrono::microseconds(random() % (most * 1000)));
}

}  // namespace

PgStorage::PgStorage(std::string url)
    : url_(std::move(url)),
      // Several instances share the database server's connection limit (100 by default).
      pool_(std::clamp<size_t>(std::thread::hardware_concurrency(), 4, 16),
            [this] { return std::make_unique<PgDb>(url_); }) {
  WithConnection([](PgDb& db, bool&) { Schema::Migrate(db); });
}

void PgStorage::Submit(Isolation level, const std::function<void(Db&)>& work) {
  const std::optional<RequestDeadline::Clock::time_point> deadline = RequestDeadline::Current();
  const std::function<bool()> clientGone = RequestDeadline::ClientGone();
  for (int attempt = 1;; ++attempt) {
    try {
      WithConnection([&](PgDb& db, bool& sent) {
        // BEGIN, the settings and the request's check (see Storage::Write) travel with the
        // first statement.
        Transaction t(db, level);
        if (deadline) {
          // The database stops the write when the request's time runs out, also while this
          // process is stalled between two statements; a write whose time ran out is rolled
          // back rather than committed after its client was told it failed.
          const std::string left = std::to_string(RequestDeadline::MillisecondsLeft(*deadline));
          db.Defer("SET LOCAL statement_timeout = " + left);
          db.Defer("SET LOCAL idle_in_transaction_session_timeout = " + left);
        }
        work(db);
        RequestDeadline::Check(deadline, clientGone);
        // Until COMMIT is sent, a lost connection leaves nothing behind: the write may run again.
        sent = true;
        t.Commit();
      });
      return;
    } catch (const DbError& e) {
      if (!e.retry() || attempt == kAttempts) throw;
      PauseBeforeAttempt(attempt);
    }
  }
}

void PgStorage::RunRead(const std::function<void(Db&)>& job) {
  WithConnection([&](PgDb& db, bool&) { job(db); });
}

void PgStorage::RunCheck(Db& db, const Check& check) {
  // Only PgDb connections reach jobs here.
  static_cast<PgDb&>(db).Ahead(check.sql, check.bind, check.verify);
}

void PgStorage::WithConnection(const std::function<void(PgDb&, bool& sent)>& job) {
  for (bool first = true;; first = false) {
    ConnectionPool<PgDb>::Lease db = pool_.Take();
    // What a failed job left unsent goes with the job, not into the next lease.
    struct DropUnsent {
      PgDb& db;
      ~DropUnsent() { db.Drop(); }
    } dropUnsent{*db};
    bool sent = false;
    try {
      job(*db, sent);
      return;
    } catch (const DbError&) {
      // An idle connection that died meanwhile (the database restarted) fails before the
      // write's first statement is sent: run it once more on a new connection.
      if (first && db.reused() && !db->healthy() && !sent) continue;
      throw;
    }
  }
}

}  // namespace server
