#include "support/LossyRelay.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/write.hpp>
#include <boost/beast/core/flat_buffer.hpp>
#include <boost/beast/http.hpp>
#include <cerrno>
#include <sstream>

namespace testing_support {
namespace {

namespace http = boost::beast::http;
using boost::asio::ip::tcp;

}  // namespace

LossyRelay::LossyRelay(int backendPort) : backendPort_(backendPort) {
  listener_ = ::socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in a{};
  a.sin_family = AF_INET;
  a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t len = sizeof a;
  if (::bind(listener_, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0 &&
      ::getsockname(listener_, reinterpret_cast<sockaddr*>(&a), &len) == 0 &&
      ::listen(listener_, 64) == 0)
    port_ = ntohs(a.sin_port);
  acceptor_ = std::thread([this] { Accept(); });
}

LossyRelay::~LossyRelay() {
  stopping_ = true;
  ::shutdown(listener_, SHUT_RDWR);  // wakes the blocked accept
  acceptor_.join();
  ::close(listener_);
  {
    std::lock_guard<std::mutex> lock(mutex_);
    for (int fd : connections_) ::shutdown(fd, SHUT_RDWR);
  }
  for (std::thread& t : threads_) t.join();
}

void LossyRelay::LoseAnswers(const std::string& text, int times) {
  std::lock_guard<std::mutex> lock(mutex_);
  loseText_ = text;
  loseTimes_ = times;
}

bool LossyRelay::Loses(const std::string& target) {
  std::lock_guard<std::mutex> lock(mutex_);
  if (loseTimes_ <= 0 || target.find(loseText_) == std::string::npos) return false;
  --loseTimes_;
  ++lost_;
  return true;
}

void LossyRelay::Accept() {
  while (!stopping_) {
    const int fd = ::accept(listener_, nullptr, nullptr);
    if (fd < 0) {
      if (errno == EINTR && !stopping_) continue;
      return;
    }
    std::lock_guard<std::mutex> lock(mutex_);
    if (stopping_) {
      ::close(fd);
      return;
    }
    connections_.push_back(fd);
    threads_.emplace_back([this, fd] { Serve(fd); });
  }
}

void LossyRelay::Serve(int fd) {
  boost::asio::io_context io;
  tcp::socket client(io);
  boost::system::error_code ec;
  client.assign(tcp::v4(), fd, ec);
  boost::beast::flat_buffer buffer;
  while (!ec) {
    http::request<http::string_body> request;
    http::read(client, buffer, request, ec);
    if (ec) break;
    const bool lose = Loses(std::string(request.target()));
    http::response<http::string_body> response;
    {
      tcp::socket server(io);
      server.connect(
          {boost::asio::ip::make_address("127.0.0.1"), static_cast<unsigned short>(backendPort_)},
          ec);
      if (!ec) http::write(server, request, ec);
      boost::beast::flat_buffer answer;
      if (!ec) http::read(server, answer, response, ec);
    }
    if (ec) break;  // no answer from the server: the connection closes without one
    response.keep_alive(request.keep_alive());
    if (lose) {
      // The connection drops with part of the answer on its way. Closing before the first byte
      // would not do: a client sends a request again by itself when a reused connection closes
      // without any answer.
      std::ostringstream wire;
      wire << response;
      const std::string bytes = wire.str();
      boost::asio::write(
          client,
          boost::asio::buffer(bytes.data(), bytes.size() - (response.body().size() + 1) / 2), ec);
      break;
    }
    http::write(client, response, ec);
    if (!request.keep_alive()) break;
  }
  std::lock_guard<std::mutex> lock(mutex_);
  connections_.erase(std::find(connections_.begin(), connections_.end(), fd));
  // `client` closes the socket as it goes, after it has left the list the destructor shuts.
}

}  // namespace testing_support
