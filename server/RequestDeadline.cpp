/*
 * Keeps one optional deadline per thread. A Scope saves the previous value, installs its own and
 * puts the old one back, so scopes nest and must end in reverse order.
 */
#include "RequestDeadline.h"

#include <sqlite3.h>

#include <algorithm>

#include "DbError.h"

namespace server {
namespace {

thread_local std::optional<RequestDeadline::Clock::time_point> current;

}  // namespace

RequestDeadline::Scope::Scope(Clock::time_point deadline) : before_(current) {
  current = deadline;
}

RequestDeadline::Scope::~Scope() {
  current = before_;
}

std::optional<RequestDeadline::Clock::time_point> RequestDeadline::Current() {
  return current;
}

void RequestDeadline::Check(std::optional<Clock::time_point> deadline) {
  if (deadline && Clock::now() >= *deadline)
    throw DbError(SQLITE_BUSY, "the request's time ran out before its write committed");
}

long long RequestDeadline::MillisecondsLeft(Clock::time_point deadline) {
  auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
  // A passed deadline, or less than a millisecond left, counts as 0 or below and is raised to 1.
  return std::max<long long>(1, left.count());
}

}  // namespace server
