/*
 * Keeps the current request's deadline and client test in thread-local variables, which a Scope
 * sets and puts back, so scopes can nest. Another thread sees neither, so a caller handing its
 * work over must read both first and pass them along to Check.
 */
#include "RequestDeadline.h"

#include <sqlite3.h>

#include <algorithm>

#include "DbError.h"

namespace server {
namespace {

thread_local std::optional<RequestDeadline::Clock::time_point> current;
thread_local std::function<bool()> currentGone;

}  // namespace

RequestDeadline::Scope::Scope(Clock::time_point deadline, std::function<bool()> clientGone)
    : before_(current), goneBefore_(std::move(currentGone)) {
  current = deadline;
  currentGone = std::move(clientGone);
}

RequestDeadline::Scope::~Scope() {
  current = before_;
  currentGone = std::move(goneBefore_);
}

std::optional<RequestDeadline::Clock::time_point> RequestDeadline::Current() {
  return current;
}

std::function<bool()> RequestDeadline::ClientGone() {
  return currentGone;
}

void RequestDeadline::Check(std::optional<Clock::time_point> deadline,
                            const std::function<bool()>& clientGone) {
  if (deadline && Clock::now() >= *deadline)
    throw DbError(SQLITE_BUSY, "the request's time ran out before its write committed");
  if (clientGone && clientGone())
    throw DbError(SQLITE_BUSY, "the request's client went before its write committed");
}

long long RequestDeadline::MillisecondsLeft(Clock::time_point deadline) {
  auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
  // The cast drops fractions, so 0.9 ms left gives 0, and a deadline 5 ms past gives -5; both
  // become 1, because PostgreSQL takes a timeout of 0 as no limit.
  return std::max<long long>(1, left.count());
}

}  // namespace server
