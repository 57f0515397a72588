#include "SqliteStorage.h"

#include <algorithm>
#include <chrono>

#include "DbError.h"
#include "Schema.h"
#include "server/base/Metrics.h"

namespace server {

SqliteStorage::SqliteStorage(std::string path, Durability durability)
    : path_(std::move(path)),
      durability_(durability),
      writer_(std::make_unique<SqliteDb>(path_, durability_, SqliteRole::Writer)),
      // Reads are short and CPU-bound: more connections than cores only add page caches.
      readers_(std::clamp<size_t>(std::thread::hardware_concurrency(), 2, 16), [this] {
        return std::make_unique<SqliteDb>(path_, durability_, SqliteRole::Reader);
      }) {
  Schema::Migrate(*writer_);
  checkpointer_ = std::make_unique<SqliteCheckpointer>(path_, durability_);
  writerThread_ = std::thread([this] { RunWriter(); });
}

SqliteStorage::~SqliteStorage() {
  {
    std::lock_guard<std::mutex> lock(writeMutex_);
    stopping_ = true;
  }
  writeWake_.notify_all();
  if (writerThread_.joinable()) writerThread_.join();
}

void SqliteStorage::Submit(Isolation, const std::function<void(Db&)>& work) {
  Job job{work, RequestDeadline::Current(), RequestDeadline::ClientGone(), nullptr, {}};
  std::future<void> finished = job.done.get_future();
  {
    std::lock_guard<std::mutex> lock(writeMutex_);
    writes_.push_back(&job);
  }
  writeWake_.notify_one();
  finished.get();  // rethrows the job's error
}

void SqliteStorage::RunWriter() {
  std::unique_lock<std::mutex> lock(writeMutex_);
  std::vector<Job*> group;
  std::vector<std::pair<std::promise<void>, std::exception_ptr>> answers;
  for (;;) {
    writeWake_.wait(lock, [this] { return stopping_ || !writes_.empty(); });
    if (writes_.empty()) return;
    group.assign(writes_.begin(), writes_.end());
    writes_.clear();
    lock.unlock();
    RunGroup(group);
    // Past three times the checkpoint size the checkpointer has fallen behind: the writer
    // waits for the log to be copied back, so that it cannot grow without bound.
    if (writer_->walPages() > 3 * SqliteDb::kCheckpointPages) checkpointer_->CatchUp(*writer_);
    checkpointer_->Committed(writer_->walPages());
    // Once a job is answered its caller may be gone: everything is taken out of it first.
    answers.clear();
    for (Job* job : group) answers.emplace_back(std::move(job->done), job->error);
    for (auto& [done, error] : answers)
      if (error)
        done.set_exception(error);
      else
        done.set_value();
    answers.clear();
    lock.lock();
  }
}

void SqliteStorage::RunGroup(const std::vector<Job*>& group) {
  // The jobs whose work stands in the open transaction, to be failed if it cannot commit.
  std::vector<Job*> pending;
  auto failPending = [&](std::exception_ptr error) {
    for (Job* job : pending) job->error = error;
    pending.clear();
  };
  for (Job* job : group) {
    try {
      if (!writer_->InTransaction()) writer_->Begin(Isolation::Serializable);
      WriterCommand("SAVEPOINT job");
      try {
        // A write queued for longer than its request may wait is refused, not made.
        RequestDeadline::Check(job->deadline);
        job->work(*writer_);
        // So is one that ran past it, or whose client went meanwhile (its savepoint is rolled
        // back): its client may have been told it failed.
        RequestDeadline::Check(job->deadline, job->clientGone);
        WriterCommand("RELEASE job");
        pending.push_back(job);
      } catch (...) {
        job->error = std::current_exception();
        if (writer_->InTransaction()) {
          WriterCommand("ROLLBACK TO job");
          WriterCommand("RELEASE job");
        } else {
          // SQLite rolled the whole transaction back (I/O error, full disk): the jobs before
          // this one in the group are gone too.
          failPending(job->error);
        }
      }
    } catch (...) {
      // BEGIN or a savepoint command failed: this job and the group so far fail.
      if (!job->error) job->error = std::current_exception();
      failPending(job->error);
      RollBack();
    }
  }
  if (!writer_->InTransaction()) return;
  const auto start = std::chrono::steady_clock::now();
  try {
    WriterCommand("COMMIT");
  } catch (...) {
    failPending(std::current_exception());
    RollBack();
    return;
  }
  Metrics::Shared().Observe("corvex_db_commit_group_size", static_cast<double>(pending.size()));
  Metrics::Shared().Observe(
      "corvex_db_commit_duration_seconds",
      std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
}

void SqliteStorage::WriterCommand(std::string_view sql) {
  // Prepared once: these run several times for every write, on the writer that every write
  // waits for, and need not be parsed each time.
  writer_->Query(sql).Run();
}

void SqliteStorage::RollBack() {
  if (!writer_->InTransaction()) return;
  try {
    writer_->Exec("ROLLBACK");
  } catch (const DbError&) {
    // SQLite ended the transaction itself.
  }
}

void SqliteStorage::RunRead(const std::function<void(Db&)>& job) {
  ConnectionPool<SqliteDb>::Lease db = readers_.Take();
  job(*db);
}

}  // namespace server
