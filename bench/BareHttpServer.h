#pragma once
// A bare HTTP server on the library corvex-server is built on (Boost.Beast on Boost.Asio): every
// keep-alive request is answered with one fixed JSON body, without routing, credentials, storage
// or JSON work. The reference that the server's own read rate is compared with. Its threads run
// on the cores given, like the server under test.

#include <pthread.h>
#include <sched.h>

#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/strand.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace bench {

class BareHttpServer {
 public:
  BareHttpServer(std::string body, const std::vector<int>& cores, int threads = 2)
      : body_(std::move(body)), acceptor_(io_, {boost::asio::ip::make_address("127.0.0.1"), 0}) {
    Accept();
    cpu_set_t set;
    CPU_ZERO(&set);
    for (int c : cores) CPU_SET(c, &set);
    for (int i = 0; i < threads; ++i) {
      threads_.emplace_back([this] { io_.run(); });
      pthread_setaffinity_np(threads_.back().native_handle(), sizeof set, &set);
    }
  }
  ~BareHttpServer() {
    io_.stop();
    for (std::thread& t : threads_) t.join();
  }
  int port() const { return acceptor_.local_endpoint().port(); }

 private:
  struct Session : std::enable_shared_from_this<Session> {
    Session(boost::asio::ip::tcp::socket s, const std::string& body)
        : stream(std::move(s)), body(body) {}
    void Read() {
      request = {};
      boost::beast::http::async_read(
          stream, buffer, request,
          [self = shared_from_this()](boost::beast::error_code ec, size_t) {
            if (!ec) self->Write();
          });
    }
    void Write() {
      response = {boost::beast::http::status::ok, request.version()};
      response.set(boost::beast::http::field::content_type, "application/json");
      response.body() = body;
      response.keep_alive(request.keep_alive());
      response.prepare_payload();
      boost::beast::http::async_write(
          stream, response, [self = shared_from_this()](boost::beast::error_code ec, size_t) {
            if (!ec) self->Read();
          });
    }
    boost::beast::tcp_stream stream;
    boost::beast::flat_buffer buffer;
    boost::beast::http::request<boost::beast::http::string_body> request;
    boost::beast::http::response<boost::beast::http::string_body> response;
    const std::string& body;
  };

  void Accept() {
    acceptor_.async_accept(boost::asio::make_strand(io_),
                           [this](boost::beast::error_code ec, boost::asio::ip::tcp::socket s) {
                             if (ec) return;
                             s.set_option(boost::asio::ip::tcp::no_delay(true), ec);
                             std::make_shared<Session>(std::move(s), body_)->Read();
                             Accept();
                           });
  }

  std::string body_;
  boost::asio::io_context io_;
  boost::asio::ip::tcp::acceptor acceptor_;
  std::vector<std::thread> threads_;
};

}  // namespace bench
