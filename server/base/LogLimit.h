#pragma once
// Log lines that a client can cause, held to a rate: one line per key (an account's refusals,
// one kind of database error) per window, and at most a set number of lines per window in all.
// What is held back is counted and said when the window ends (on the first line after it, or when
// the process ends): one line per key that held some back, and one for what the window's cap
// held, so a flood of requests grows the log by at most twice the cap per window.
// Thread-safe.

#include <cstdint>
#include <cstdio>
#include <map>
#include <mutex>
#include <string>

#include "Log.h"

namespace server {

class LogLimit {
 public:
  /// Writes to `out` (standard error unless given); a key's window is `windowSeconds` long, and
  /// at most `linesPerWindow` lines of all keys are written per window.
  explicit LogLimit(int windowSeconds = 60, int linesPerWindow = 100, std::FILE* out = stderr);
  /// Says what the last window held back.
  ~LogLimit();

  /// Writes the line (a warning, with its fields) unless its key already had its line in this
  /// window or the window's lines are used up.
  void Write(const std::string& key, const std::string& line,
             std::initializer_list<Log::Field> fields = {});

  /// The one limiter of the process's client-caused lines.
  static LogLimit& Shared();

 private:
  struct Key {
    long held = 0;
    std::string last;  // the last line held back
  };
  void StartWindowIfDue(int64_t now);
  void SayHeldBack();

  const int windowSeconds_, linesPerWindow_;
  std::FILE* out_;
  std::mutex mutex_;
  std::map<std::string, Key> keys_;  // the keys written in this window: at most the cap
  int64_t windowStart_ = 0;
  int linesThisWindow_ = 0;
  long heldOverall_ = 0;  // held back because the window's lines were used up
};

}  // namespace server
