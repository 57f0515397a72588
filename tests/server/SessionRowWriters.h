#pragma once
// Writers that each raise their account's session number row, one acknowledged write at a time,
// until told to stop or the server stops answering: what a test of lost writes counts against.

#include <atomic>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "ApiClient.h"

namespace server_tests {

class SessionRowWriters {
 public:
  /// Signs up `count` accounts on the server at `port` and starts a writer for each.
  SessionRowWriters(int port, int count);
  /// Stops the writers.
  ~SessionRowWriters();

  /// Waits until `writes` writes were acknowledged in all, or about ten seconds.
  void WaitFor(int writes) const;
  /// The last acknowledged value of each writer, as of now.
  std::vector<int> acknowledged() const;
  /// Stops the writers and waits for them.
  void Stop();
  /// The value each account's row holds on the server at `port` (0 when unreadable).
  std::vector<int> Stored(int port) const;

 private:
  std::vector<std::string> tokens_;
  std::vector<std::atomic<int>> acknowledged_;
  std::atomic<int> total_{0};
  std::atomic<bool> stop_{false};
  std::vector<std::thread> threads_;
};

}  // namespace server_tests
