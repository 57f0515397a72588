#pragma once
// A job the server runs on its own every so often (housekeeping such as removing expired
// sessions), on a thread of its own, first one interval after it is made.

#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>

namespace server {

class Schedule {
 public:
  /// Runs `job` every `interval` until destroyed; a job that throws is logged and runs again at
  /// its next turn.
  Schedule(std::chrono::milliseconds interval, std::function<void()> job);
  /// Waits for a turn in progress, then stops.
  ~Schedule();
  Schedule(const Schedule&) = delete;
  Schedule& operator=(const Schedule&) = delete;

 private:
  std::mutex mutex_;
  std::condition_variable wake_;
  bool stopping_ = false;
  std::thread thread_;
};

}  // namespace server
