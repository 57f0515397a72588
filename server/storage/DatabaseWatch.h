#pragma once
// Whether the database answers, as the readiness probe and the requests find it. A change of
// state is logged once ("the database is out", with the reason, and "the database is back"), so
// an outage costs two log lines however many requests it fails. Thread-safe.

#include <atomic>
#include <mutex>
#include <string>

#include "Storage.h"

namespace server {

class DatabaseWatch {
 public:
  explicit DatabaseWatch(Storage& storage) : storage_(storage) {}

  /// Runs a trivial query; true when the database answered it.
  bool Probe();
  /// A request's work reached the database and was answered: it is back, if it was out.
  void Answered();
  /// True from a failed probe until the database next answers.
  bool out() const { return out_; }

 private:
  void Set(bool out, const std::string& why);

  Storage& storage_;
  std::mutex mutex_;  // orders the state's changes with their log lines
  std::atomic<bool> out_{false};
};

}  // namespace server
