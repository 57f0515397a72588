/*
 * A worker thread sleeps until poked, then checkpoints on its own connection with the mutex
 * released, so Poke never waits for file syncs.
 */
#include "Checkpointer.h"

#include <sqlite3.h>

#include <cstdio>

#include "DbError.h"

namespace server {

Checkpointer::Checkpointer(const std::string& path, Durability durability)
    : db_(path, durability), worker_([this] { Run(); }) {}

Checkpointer::~Checkpointer() {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    stopping_ = true;
  }
  wake_.notify_one();
  worker_.join();
}

void Checkpointer::Poke() {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    wanted_ = true;
  }
  wake_.notify_one();
}

void Checkpointer::Run() {
  std::unique_lock<std::mutex> lock(mutex_);
  for (;;) {
    wake_.wait(lock, [this] { return wanted_ || stopping_; });
    // Read before the checkpoint, so a stop that arrives while one runs still gets a final pass.
    bool last = stopping_;
    // Cleared before the work starts: pokes so far merge into this pass, and a later one causes
    // another.
    wanted_ = false;
    lock.unlock();
    try {
      db_.Checkpoint();
    } catch (const DbError& e) {
      // Busy: another checkpoint or a log reset is under way; the next poke tries again.
      if (e.code() != SQLITE_BUSY && e.code() != SQLITE_LOCKED)
        std::fprintf(stderr, "corvex-server: checkpoint: %s\n", e.what());
    }
    lock.lock();
    if (last) return;
  }
}

}  // namespace server
