#pragma once
// Checkpoints one SQLite file's write-ahead log on a thread and connection of its own, so that the
// writer's commits never wait for a checkpoint's copying and flushes. The writer tells it the
// log's size after each commit. Past SqliteDb::kCheckpointPages it copies what the readers allow
// (passive: it takes no lock that the writer or a reader waits for), once per commit, so the
// writer's next commit starts the log from its beginning; past twice that, when readers held
// the log back, it waits for them (restart) so the log cannot grow without bound; and once no
// commit has come for a second it truncates the log file.

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

#include "SqliteDb.h"

namespace server {

class SqliteCheckpointer {
 public:
  /// Opens its connection to the file (which must exist) and starts its thread; throws DbError.
  SqliteCheckpointer(const std::string& path, Durability durability);
  /// Stops the thread; a checkpoint under way is finished first.
  ~SqliteCheckpointer();
  SqliteCheckpointer(const SqliteCheckpointer&) = delete;
  SqliteCheckpointer& operator=(const SqliteCheckpointer&) = delete;

  /// Tells it the log's size after a commit (SqliteDb::walPages); returns at once.
  void Committed(int walPages);
  /// For a writer whose log grew past what this thread kept up with (a starved thread, or the
  /// writer's lock held by commit after commit): waits for a checkpoint under way, then copies
  /// the log back on the writer's own connection, waiting for the readers, so that the writer's
  /// next commit starts the log from its beginning. Called between commits.
  void CatchUp(SqliteDb& writer);

 private:
  using Clock = std::chrono::steady_clock;
  void Run();

  std::unique_ptr<SqliteDb> db_;
  std::mutex mutex_;
  std::mutex running_;  // held while a checkpoint runs, by this thread or CatchUp
  std::condition_variable wake_;
  int walPages_ = 0;
  bool fresh_ = false;  // a commit came since the last checkpoint was tried
  std::uint64_t commits_ = 0, truncatedAt_ = 0;
  Clock::time_point lastCommit_;
  bool stopping_ = false;
  std::thread thread_;
};

}  // namespace server
