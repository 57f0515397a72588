/*
 * Prints the first line of each key in a window and merely counts the repeats, up to a total
 * number of lines. There is no timer: the counts come out when a later Write finds the window
 * over, or at destruction.
 */
#include "LogLimit.h"

#include "Clock.h"

namespace server {

LogLimit::LogLimit(int windowSeconds, int linesPerWindow, std::FILE* out)
    : windowSeconds_(windowSeconds), linesPerWindow_(linesPerWindow), out_(out) {}

LogLimit& LogLimit::Shared() {
  static LogLimit limit;
  return limit;
}

LogLimit::~LogLimit() {
  SayHeldBack();
}

// Takes no lock itself; Write already holds mutex_. Five writes under one key print the first line
// at once and the fifth here, with 4 more.
void LogLimit::SayHeldBack() {
  for (const auto& [key, k] : keys_)
    if (k.held > 0)
      std::fprintf(out_, "corvex-server: %s (and %ld more like it in the last %d s)\n",
                   k.last.c_str(), k.held, windowSeconds_);
  if (heldOverall_ > 0)
    std::fprintf(out_, "corvex-server: %ld more log lines held back in the last %d s\n",
                 heldOverall_, windowSeconds_);
  std::fflush(out_);
}

void LogLimit::StartWindowIfDue(int64_t now) {
  if (now - windowStart_ < windowSeconds_) return;
  SayHeldBack();
  keys_.clear();
  windowStart_ = now;
  linesThisWindow_ = 0;
  heldOverall_ = 0;
}

void LogLimit::Write(const std::string& key, const std::string& line) {
  std::lock_guard lock(mutex_);
  StartWindowIfDue(Clock::Now());
  if (auto it = keys_.find(key); it != keys_.end()) {
    ++it->second.held;
    it->second.last = line;
    return;
  }
  // A new key over the limit is not remembered, only counted.
  if (linesThisWindow_ >= linesPerWindow_) {
    ++heldOverall_;
    return;
  }
  ++linesThisWindow_;
  keys_.emplace(key, Key{});
  std::fprintf(out_, "corvex-server: %s\n", line.c_str());
  std::fflush(out_);
}

}  // namespace server
