#pragma once
// Hands one-time codes to the delivery hook on a thread of its own, so that a slow gateway never
// holds a request. The hook is an outbox file, a URL (POST) or a program; see ServerSettings.

#include <condition_variable>
#include <deque>
#include <mutex>
#include <string>
#include <thread>

namespace server {

class OtpDelivery {
 public:
  /// hook as in the otp_hook setting; outbox is the file used when hook is empty.
  OtpDelivery(std::string hook, std::string outbox);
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
  void Run();
  void Deliver(const Message& m) const;

  std::string hook_, outbox_;
  std::mutex mutex_;
  std::condition_variable wake_;
  std::deque<Message> queue_;
  bool stopping_ = false;
  std::thread worker_;
};

}  // namespace server
