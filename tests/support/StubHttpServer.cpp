/*
 * Answers each request from a fixed table on httplib's threads and logs it for the test to read.
 * The constructor binds the port before starting the thread, so url() is valid as soon as the
 * object exists.
 */
#include "support/StubHttpServer.h"

#include <httplib.h>

namespace testing_support {

StubHttpServer::StubHttpServer(std::map<std::string, Answer> routes)
    : server_(std::make_unique<httplib::Server>()) {
  auto handler = [this, routes](const httplib::Request& req, httplib::Response& res) {
    {
      // Logged before the lookup, so requests answered with 404 are in received() too. The routes
      // need no lock: the handler has its own copy and only reads it.
      std::lock_guard lock(mutex_);
      received_.push_back({req.path, req.get_header_value("If-Match"), req.body});
    }
    auto it = routes.find(req.path);
    if (it == routes.end()) {
      res.status = 404;
      res.set_content("not found", "text/plain");
      return;
    }
    res.status = it->second.status;
    if (!it->second.etag.empty()) res.set_header("ETag", it->second.etag);
    res.set_content(it->second.body, "text/plain");
  };
  server_->set_keep_alive_max_count(1);  // close after each answer, so stopping never waits
  server_->Get(".*", handler);
  server_->Post(".*", handler);
  server_->Put(".*", handler);
  port_ = server_->bind_to_any_port("127.0.0.1");
  // The socket listens from bind on, so requests queue until the thread accepts them.
  thread_ = std::thread([this] { server_->listen_after_bind(); });
}

StubHttpServer::~StubHttpServer() {
  // stop() makes listen_after_bind return, which lets the join finish before the members the
  // handler uses are destroyed.
  server_->stop();
  thread_.join();
}

std::vector<StubHttpServer::Received> StubHttpServer::received() const {
  std::lock_guard lock(mutex_);
  return received_;
}

std::string StubHttpServer::url(const std::string& path) const {
  return "http://127.0.0.1:" + std::to_string(port_) + path;
}

}  // namespace testing_support
