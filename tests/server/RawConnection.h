#pragma once
// A plain TCP connection to a test's server, for requests no well-behaved HTTP client sends:
// bytes dripped slowly, bodies that never end, headers without end.

#include <chrono>
#include <string>

namespace server_tests {

class RawConnection {
 public:
  /// Connects to 127.0.0.1:port from the loopback address `from` (127.0.0.1 unless given).
  explicit RawConnection(int port, const std::string& from = "127.0.0.1");
  ~RawConnection();
  RawConnection(const RawConnection&) = delete;
  RawConnection& operator=(const RawConnection&) = delete;

  bool connected() const { return fd_ >= 0; }
  /// Sends all of `bytes`; false when the server closed or reset the connection first.
  bool Send(const std::string& bytes);
  /// Keeps sending `chunk` until `total` bytes went out or the server answered or closed;
  /// returns the bytes sent.
  size_t Flood(const std::string& chunk, size_t total);
  /// The status of the next answer, 0 when the connection closed first, -1 when none came
  /// within `wait`. The answer is taken whole, so a pipelined one after it is the next call's.
  int Status(std::chrono::milliseconds wait = std::chrono::seconds(10));
  /// True when the server closes the connection within `wait` (everything it sends is dropped).
  bool ClosedWithin(std::chrono::milliseconds wait);

 private:
  bool Readable(std::chrono::milliseconds wait) const;
  int fd_ = -1;
  std::string received_;
};

/// A request with the development credentials and the given extra header lines ("Name: value\r\n").
std::string RawRequest(const std::string& method, const std::string& path,
                       const std::string& extraHeaders, const std::string& body);

/// The status of one login sent on a connection of its own from the loopback address `from`,
/// with the given extra header lines.
int LogIn(int port, const std::string& from, const std::string& user, const std::string& password,
          const std::string& extraHeaders = "");

}  // namespace server_tests
