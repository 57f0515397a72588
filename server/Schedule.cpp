/*
 * Runs a job repeatedly on one thread that sleeps on a condition variable between turns, so that
 * the destructor can wake it at once and join it.
 */
#include "Schedule.h"

#include <exception>

#include "server/base/LogLimit.h"

namespace server {

Schedule::Schedule(std::chrono::milliseconds interval, std::function<void()> job)
    : thread_([this, interval, job = std::move(job)] {
        std::unique_lock lock(mutex_);
        while (!wake_.wait_for(lock, interval, [this] { return stopping_; })) {
          // Unlocked during the job, so the destructor can set stopping_ meanwhile.
          lock.unlock();
          try {
            job();
          } catch (const std::exception& e) {
            LogLimit::Shared().Write("schedule",
                                     std::string("a scheduled job failed: ") + e.what());
          }
          lock.lock();
        }
      }) {}

Schedule::~Schedule() {
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  wake_.notify_all();
  thread_.join();
}

}  // namespace server
