#pragma once
// Storage on one SQLite file: one writer thread and a bounded pool of reader connections that
// read beside it (WAL). The writer commits in groups: it takes every write queued while the
// previous group committed into one transaction, each write in a savepoint of its own (so each
// still succeeds or fails alone), and answers each only after the group's commit. A checkpointer
// beside it copies the write-ahead log into the file, so that no commit waits for a checkpoint.

#include <condition_variable>
#include <deque>
#include <exception>
#include <functional>
#include <future>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "ConnectionPool.h"
#include "RequestDeadline.h"
#include "SqliteCheckpointer.h"
#include "SqliteDb.h"
#include "Storage.h"

namespace server {

class SqliteStorage : public Storage {
 public:
  /// Opens (creating) the file and brings its schema up to date; throws on failure.
  SqliteStorage(std::string path, Durability durability);
  /// Runs the writes already queued, then stops the writer.
  ~SqliteStorage() override;

  bool shared() const override { return false; }

 protected:
  void Submit(Isolation level, const std::function<void(Db&)>& job) override;
  void RunRead(const std::function<void(Db&)>& job) override;

 private:
  struct Job {
    const std::function<void(Db&)>& work;
    std::optional<RequestDeadline::Clock::time_point> deadline;  // the caller's request's
    std::function<bool()> clientGone;                            // and its client's test
    std::exception_ptr error;
    // Kept by the writer once it takes the job, so that the caller, woken by it, may end the job
    // at once: a commit wakes only its own callers, and none of them waits for a shared lock.
    std::promise<void> done;
  };
  void RunWriter();
  void RunGroup(const std::vector<Job*>& group);
  /// Runs one SQL command on the writer through its cache of prepared statements.
  void WriterCommand(std::string_view sql);
  void RollBack();

  std::string path_;
  Durability durability_;
  std::unique_ptr<SqliteDb> writer_;
  std::unique_ptr<SqliteCheckpointer> checkpointer_;
  std::mutex writeMutex_;
  std::condition_variable writeWake_;
  std::deque<Job*> writes_;
  bool stopping_ = false;
  std::thread writerThread_;

  ConnectionPool<SqliteDb> readers_;
};

}  // namespace server
