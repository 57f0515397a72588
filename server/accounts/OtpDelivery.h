#pragma once
// Hands one-time codes to the delivery hook on a thread of its own, so that a slow gateway never
// holds a request. The hook is an outbox file, a URL (POST) or a program; see the server_otp_hook
// setting. The outbox holds live codes only: it is rewritten (atomically, readable by its owner
// only) without the lines whose code has expired, at every new code and when the oldest one
// expires.

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <mutex>
#include <string>
#include <thread>

namespace server {

class OtpDelivery {
 public:
  /// hook as in the otp_hook setting; outbox is the file used when hook is empty, whose lines
  /// expire ttlSeconds after they were written (lines already in it are kept while live).
  OtpDelivery(std::string hook, std::string outbox, int ttlSeconds);
  /// Delivers what is queued, then stops.
  ~OtpDelivery();
  OtpDelivery(const OtpDelivery&) = delete;
  OtpDelivery& operator=(const OtpDelivery&) = delete;

  /// Queues the code for the phone number; returns at once.
  void Send(std::string phone, std::string code);
  /// The outbox file for a database file: the same name with the extension ".outbox".
  static std::string OutboxFor(const std::string& dbPath);

 private:
  struct Message {
    std::string phone, code;
  };
  struct OutboxLine {
    int64_t expiresAt;
    std::string text;  // "time<TAB>phone<TAB>code\n"
  };
  void Run();
  void Deliver(const Message& m);
  void LoadOutbox();
  /// Drops expired lines and rewrites the file when anything changed (or `changed`).
  void RewriteOutbox(bool changed);

  std::string hook_, outbox_;
  int ttlSeconds_;
  std::deque<OutboxLine> outboxLines_;  // oldest first; only the worker thread touches them
  std::mutex mutex_;
  std::condition_variable wake_;
  std::deque<Message> queue_;
  bool stopping_ = false;
  std::thread worker_;
};

}  // namespace server
