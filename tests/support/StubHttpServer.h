#pragma once
// A small HTTP server for tests of the app's web requests: fixed answers by path, on a free
// 127.0.0.1 port, served from its own thread until the object goes.

#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace httplib {
class Server;
}

namespace testing_support {

class StubHttpServer {
 public:
  struct Answer {
    int status = 200;
    std::string body;
    std::string etag;  // the ETag header, when not empty
  };
  /// A request as received.
  struct Received {
    std::string path, ifMatch, body;
  };
  /// Serves GET (and POST/PUT) of each path with its answer; any other path answers 404.
  explicit StubHttpServer(std::map<std::string, Answer> routes);
  ~StubHttpServer();
  StubHttpServer(const StubHttpServer&) = delete;
  StubHttpServer& operator=(const StubHttpServer&) = delete;

  /// "http://127.0.0.1:PORT" + path.
  std::string url(const std::string& path = "/") const;
  /// The requests answered so far, oldest first.
  std::vector<Received> received() const;

 private:
  mutable std::mutex mutex_;
  std::vector<Received> received_;  // guarded by mutex_
  std::unique_ptr<httplib::Server> server_;
  std::thread thread_;
  int port_ = 0;
};

}  // namespace testing_support
