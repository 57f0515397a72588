#pragma once
// Moves the write-ahead log into the database file on a thread of its own, so that the file
// syncs of a checkpoint never hold up a write (SQLite would otherwise run them inside the commit
// that crosses the threshold).

#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>

#include "Db.h"

namespace server {

class Checkpointer {
 public:
  Checkpointer(const std::string& path, Durability durability);
  /// Runs a last checkpoint and stops.
  ~Checkpointer();
  Checkpointer(const Checkpointer&) = delete;
  Checkpointer& operator=(const Checkpointer&) = delete;

  /// Asks for a checkpoint soon; cheap, safe from any thread.
  void Poke();

 private:
  void Run();

  Db db_;
  std::mutex mutex_;
  std::condition_variable wake_;
  bool wanted_ = false;
  bool stopping_ = false;
  std::thread worker_;
};

}  // namespace server
