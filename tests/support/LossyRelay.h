#pragma once
// An HTTP relay on a free 127.0.0.1 port in front of one server, for tests of lost answers: it
// passes every request on, and for the requests a test names it passes the request on, waits for
// the server's answer and drops the connection with only part of it handed over: the server has
// done the work, and the app hears nothing it can use. When the server does not answer (it is
// down), the connection closes without an answer. Stopped when the object goes.

#include <atomic>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace testing_support {

class LossyRelay {
 public:
  /// Relays to 127.0.0.1:backendPort (connecting anew for every request, so the server may
  /// restart meanwhile).
  explicit LossyRelay(int backendPort);
  ~LossyRelay();
  LossyRelay(const LossyRelay&) = delete;
  LossyRelay& operator=(const LossyRelay&) = delete;

  std::string url() const { return "http://127.0.0.1:" + std::to_string(port_); }
  /// The server's answers to the next `times` requests whose target contains `text` are lost.
  void LoseAnswers(const std::string& text, int times = 1);
  /// How many answers have been lost so far.
  int lost() const { return lost_; }

 private:
  void Accept();
  void Serve(int fd);
  /// Whether the answer to a request for this target is to be lost (counts it when so).
  bool Loses(const std::string& target);

  int backendPort_;
  int port_ = 0;
  int listener_ = -1;
  std::atomic<bool> stopping_{false};
  std::atomic<int> lost_{0};
  std::mutex mutex_;
  std::string loseText_;
  int loseTimes_ = 0;
  std::vector<int> connections_;  // client sockets being served
  std::vector<std::thread> threads_;
  std::thread acceptor_;
};

}  // namespace testing_support
