#pragma once
// The time by which the request a thread is answering must have its answer, and whether its
// client is still there. The HTTP layer sets both around each request's handler; the storage
// gives a write only the time left and rolls back one whose time ran out or whose client went,
// rather than commit it after the client may have been told it failed.

#include <chrono>
#include <functional>
#include <optional>

namespace server {

class RequestDeadline {
 public:
  using Clock = std::chrono::steady_clock;

  /// Sets this thread's deadline (and the test of whether its client closed the connection)
  /// for its lifetime and restores the ones before them at the end.
  class Scope {
   public:
    explicit Scope(Clock::time_point deadline, std::function<bool()> clientGone = {});
    ~Scope();
    Scope(const Scope&) = delete;
    Scope& operator=(const Scope&) = delete;

   private:
    std::optional<Clock::time_point> before_;
    std::function<bool()> goneBefore_;
  };

  /// This thread's deadline; none outside a request (start-up, schedules, admin commands).
  static std::optional<Clock::time_point> Current();
  /// This thread's test of whether its request's client has gone; empty outside a request.
  static std::function<bool()> ClientGone();
  /// Throws DbError (SQLITE_BUSY, answered 503) when `deadline` has passed or `clientGone` (when
  /// given) says the client went.
  static void Check(std::optional<Clock::time_point> deadline,
                    const std::function<bool()>& clientGone = {});
  /// The whole milliseconds left before `deadline`, at least 1.
  static long long MillisecondsLeft(Clock::time_point deadline);
};

}  // namespace server
