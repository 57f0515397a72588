/*
 * Lets the first line of a key through in each window and counts the rest. Write first closes a
 * window that has run out, which reports and clears the counts, and then judges the new line. All
 * of this happens under one mutex.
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

void LogLimit::SayHeldBack() {
  for (const auto& [key, k] : keys_)
    if (k.held > 0)
      Log::Write(Log::Level::Warning,
                 k.last + " (and " + std::to_string(k.held) + " more like it in the last " +
                     std::to_string(windowSeconds_) + " s)",
                 {Log::Number("repeats", k.held)}, out_);
  if (heldOverall_ > 0)
    Log::Write(Log::Level::Warning,
               std::to_string(heldOverall_) + " more log lines held back in the last " +
                   std::to_string(windowSeconds_) + " s",
               {Log::Number("held_back", heldOverall_)}, out_);
}

// windowStart_ begins at 0, so the first line opens a window. With 60 seconds from 1000, a line at
// 1059 still belongs to it and one at 1060 starts the next.
void LogLimit::StartWindowIfDue(int64_t now) {
  if (now - windowStart_ < windowSeconds_) return;
  SayHeldBack();
  keys_.clear();
  windowStart_ = now;
  linesThisWindow_ = 0;
  heldOverall_ = 0;
}

void LogLimit::Write(const std::string& key, const std::string& line,
                     std::initializer_list<Log::Field> fields) {
  std::lock_guard lock(mutex_);
  StartWindowIfDue(Clock::Now());
  // Checked before the cap, so repeats of a written key are counted under that key even when the
  // window is full.
  if (auto it = keys_.find(key); it != keys_.end()) {
    ++it->second.held;
    it->second.last = line;
    return;
  }
  if (linesThisWindow_ >= linesPerWindow_) {
    // The key is not stored, which keeps keys_ within the cap however many keys arrive.
    ++heldOverall_;
    return;
  }
  ++linesThisWindow_;
  keys_.emplace(key, Key{});
  Log::Write(Log::Level::Warning, line, fields, out_);
}

}  // namespace server
