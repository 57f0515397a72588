#pragma once
// The time by which the request a thread is answering must have its answer. The HTTP layer sets
// it around each request's handler; the storage gives a write only the time left and rolls back
// one whose time ran out rather than commit it after the client may have given up.

#include <chrono>
#include <optional>

namespace server {

class RequestDeadline {
 public:
  using Clock = std::chrono::steady_clock;

  /// Sets this thread's deadline for its lifetime and restores the one before it at the end.
  class Scope {
   public:
    explicit Scope(Clock::time_point deadline);
    ~Scope();
    Scope(const Scope&) = delete;
    Scope& operator=(const Scope&) = delete;

   private:
    std::optional<Clock::time_point> before_;
  };

  /// This thread's deadline; none outside a request (start-up, schedules, admin commands).
  static std::optional<Clock::time_point> Current();
  /// Throws DbError (SQLITE_BUSY, answered 503) when `deadline` has passed.
  static void Check(std::optional<Clock::time_point> deadline);
  /// The whole milliseconds left before `deadline`, at least 1.
  static long long MillisecondsLeft(Clock::time_point deadline);
};

}  // namespace server
