/*
 * Speaks HTTP over a bare blocking socket, so that tests control exactly which bytes go out and
 * when. A connection is opened by the constructor and closed by the destructor, with fd_ at -1
 * when connecting failed. Sending and receiving are separate steps: bytes read past one answer
 * stay in received_, where the next Status call looks first. The free functions build request text
 * and run a whole login on a fresh connection.
 */
#include "RawConnection.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cctype>
#include <cstdlib>
#include <nlohmann/json.hpp>

namespace server_tests {

RawConnection::RawConnection(int port, const std::string& from) {
  fd_ = ::socket(AF_INET, SOCK_STREAM, 0);
  if (fd_ < 0) return;
  sockaddr_in local{};
  local.sin_family = AF_INET;
  inet_pton(AF_INET, from.c_str(), &local.sin_addr);
  sockaddr_in server{};
  server.sin_family = AF_INET;
  server.sin_port = htons(static_cast<uint16_t>(port));
  inet_pton(AF_INET, "127.0.0.1", &server.sin_addr);
  // Binding before connecting sets the source address the server sees, so tests can pose as
  // different loopback clients. The local port is left at 0, and the system picks a free one.
  if (::bind(fd_, reinterpret_cast<sockaddr*>(&local), sizeof local) != 0 ||
      ::connect(fd_, reinterpret_cast<sockaddr*>(&server), sizeof server) != 0) {
    ::close(fd_);
    fd_ = -1;
  }
}

RawConnection::~RawConnection() {
  if (fd_ >= 0) ::close(fd_);
}

bool RawConnection::Send(const std::string& bytes) {
  size_t sent = 0;
  while (fd_ >= 0 && sent < bytes.size()) {
    // MSG_NOSIGNAL turns a write to a closed connection into an error; without it SIGPIPE would
    // end the test process. One send may take only part of the bytes, hence the loop. Success
    // means the system took them, not that the server read them.
    ssize_t n = ::send(fd_, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL);
    if (n <= 0) return false;
    sent += static_cast<size_t>(n);
  }
  return fd_ >= 0;
}

size_t RawConnection::Flood(const std::string& chunk, size_t total) {
  size_t sent = 0;
  // Readable covers both an answer and a close, so either one ends the flood.
  while (sent < total && !Readable(std::chrono::milliseconds(0))) {
    pollfd p{fd_, POLLOUT, 0};
    if (::poll(&p, 1, 1000) <= 0 || (p.revents & (POLLERR | POLLHUP))) break;
    // The last piece is trimmed to the total: with chunks of 4096 and a total of 10000, full sends
    // go 4096, 4096, 1808. After a partial send the chunk starts again from its first byte, so
    // only the amount is exact.
    ssize_t n = ::send(fd_, chunk.data(), std::min(chunk.size(), total - sent),
                       MSG_NOSIGNAL | MSG_DONTWAIT);
    if (n <= 0) break;
    sent += static_cast<size_t>(n);
  }
  return sent;
}

// True also when the peer closed or the socket failed; the recv that follows tells which.
bool RawConnection::Readable(std::chrono::milliseconds wait) const {
  pollfd p{fd_, POLLIN, 0};
  return ::poll(&p, 1, static_cast<int>(wait.count())) > 0;
}

int RawConnection::Status(std::chrono::milliseconds wait) {
  // One deadline for the status line, header and body together, not a fresh wait for each.
  auto end = std::chrono::steady_clock::now() + wait;
  // Receives until `complete`: 1, or 0 when the connection closed first, -1 when time ran out.
  auto receiveUntil = [&](auto complete) {
    // The buffer is tested before any read, so a pipelined answer already received is returned
    // without waiting.
    while (!complete()) {
      auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
          end - std::chrono::steady_clock::now());
      if (left.count() <= 0 || !Readable(left)) return -1;
      char buf[4096];
      ssize_t n = ::recv(fd_, buf, sizeof buf, 0);
      if (n <= 0) return 0;
      received_.append(buf, static_cast<size_t>(n));
    }
    return 1;
  };
  int got = receiveUntil([&] { return received_.find("\r\n") != std::string::npos; });
  if (got <= 0) return got;
  // "HTTP/1.1 413 ..."
  size_t space = received_.find(' ');
  int status = space == std::string::npos ? 0 : std::atoi(received_.c_str() + space + 1);
  // The rest of this answer (its header and a body of its Content-Length) is dropped; what
  // follows it, a pipelined answer, stays for the next call.
  size_t headerEnd = std::string::npos;
  // An answer cut off inside its header still reports the status already read.
  if (receiveUntil([&] { return (headerEnd = received_.find("\r\n\r\n")) != std::string::npos; }) <=
      0) {
    received_.clear();
    return status;
  }
  size_t length = 0;
  std::string header = received_.substr(0, headerEnd);
  // Header names are case-insensitive, so the copy is lowered before the search.
  for (char& c : header) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  if (size_t at = header.find("\r\ncontent-length:"); at != std::string::npos)
    length = std::strtoul(header.c_str() + at + 17, nullptr, 10);
  // The 4 is the blank line's "\r\n\r\n": a header ending at 100 with a length of 20 makes 124
  // bytes. Without a Content-Length the body counts as empty.
  size_t answerEnd = headerEnd + 4 + length;
  if (receiveUntil([&] { return received_.size() >= answerEnd; }) <= 0)
    answerEnd = received_.size();
  received_.erase(0, answerEnd);
  return status;
}

bool RawConnection::ClosedWithin(std::chrono::milliseconds wait) {
  auto end = std::chrono::steady_clock::now() + wait;
  for (;;) {
    auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
        end - std::chrono::steady_clock::now());
    if (left.count() <= 0 || !Readable(left)) return false;
    char buf[4096];
    // An orderly close gives 0 and a reset gives an error; both count as closed.
    if (::recv(fd_, buf, sizeof buf, 0) <= 0) return true;
  }
}

// No Content-Length is added, so a test can leave it out or misstate it. Each extra header line
// must bring its own "\r\n", because the blank line follows directly.
std::string RawRequest(const std::string& method, const std::string& path,
                       const std::string& extraHeaders, const std::string& body) {
  return method + " " + path +
         " HTTP/1.1\r\nHost: 127.0.0.1\r\nX-Corvex-App: CRVX\r\n"
         "X-Corvex-Key: devkey0123456789devkey0123456789\r\nX-Corvex-Secret: devsecret0123456\r\n" +
         extraHeaders + "\r\n" + body;
}

int LogIn(int port, const std::string& from, const std::string& user, const std::string& password,
          const std::string& extraHeaders) {
  RawConnection c(port, from);
  std::string body = nlohmann::json{{"username", user}, {"password", password}}.dump();
  c.Send(RawRequest("POST", "/v1/accounts/login",
                    extraHeaders + "Content-Length: " + std::to_string(body.size()) + "\r\n",
                    body));
  // Send's result is not checked: if the connection failed, Status waits out its default ten
  // seconds and gives -1.
  return c.Status();
}

}  // namespace server_tests
