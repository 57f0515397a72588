/*
 * Committed records the log size and wakes Run only when the log is large; otherwise Run wakes by
 * itself after a second to see whether commits have stopped. mutex_ guards the counters and is
 * released while a checkpoint runs, so Committed does not wait for one. running_ keeps Run and
 * CatchUp from checkpointing at the same time.
 */
#include "SqliteCheckpointer.h"

namespace server {
namespace {

constexpr auto kIdle = std::chrono::seconds(1);

}  // namespace

SqliteCheckpointer::SqliteCheckpointer(const std::string& path, Durability durability)
    : db_(std::make_unique<SqliteDb>(path, durability, SqliteRole::Checkpointer)),
      thread_([this] { Run(); }) {}

SqliteCheckpointer::~SqliteCheckpointer() {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    stopping_ = true;
  }
  wake_.notify_one();
  thread_.join();
}

void SqliteCheckpointer::Committed(int walPages) {
  bool due = false;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    walPages_ = walPages;
    fresh_ = true;
    ++commits_;
    lastCommit_ = Clock::now();
    due = walPages_ >= SqliteDb::kCheckpointPages;
  }
  if (due) wake_.notify_one();
}

void SqliteCheckpointer::CatchUp(SqliteDb& writer) {
  std::lock_guard<std::mutex> running(running_);
  writer.Checkpoint(CheckpointMode::Restart);
}

void SqliteCheckpointer::Run() {
  std::unique_lock<std::mutex> lock(mutex_);
  for (;;) {
    const bool large = wake_.wait_for(lock, kIdle, [this] {
      return stopping_ || (fresh_ && walPages_ >= SqliteDb::kCheckpointPages);
    });
    if (stopping_) return;
    CheckpointMode mode;
    if (large) {
      // With kCheckpointPages at 1024, a log of 1500 pages gets Passive and one of 2048 gets
      // Restart.
      mode = walPages_ >= 2 * SqliteDb::kCheckpointPages ? CheckpointMode::Restart
                                                         : CheckpointMode::Passive;
      fresh_ = false;
    } else if (commits_ != truncatedAt_ && Clock::now() - lastCommit_ >= kIdle) {
      mode = CheckpointMode::Truncate;
    } else {
      continue;
    }
    // Read before unlocking: a commit that arrives during the truncation leaves commits_ ahead of
    // truncatedAt_, so another truncation follows once commits pause.
    const std::uint64_t commits = commits_;
    lock.unlock();
    bool whole = false;
    {
      std::lock_guard<std::mutex> running(running_);
      whole = db_->Checkpoint(mode);
    }
    lock.lock();
    if (whole && mode == CheckpointMode::Truncate) truncatedAt_ = commits;
  }
}

}  // namespace server
