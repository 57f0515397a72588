#pragma once
// Raw HTTP calls to a test's corvex-server, with the development credential headers.

#include <httplib.h>

#include <nlohmann/json.hpp>
#include <string>

#include "support/LocalServer.h"

namespace server_tests {

using nlohmann::json;

struct Answer {
  int status = 0;
  json body;  // discarded when the body is not JSON (or empty)
  std::string text;
  std::string etag;  // the ETag header ("" without one)
};

class ApiClient {
 public:
  explicit ApiClient(const testing_support::LocalServer& s) : ApiClient(s.port()) {}
  /// A client of whatever listens on this 127.0.0.1 port (a server or a balancer).
  explicit ApiClient(int port) : http_("127.0.0.1", port) {}

  Answer Call(const std::string& method, const std::string& path, const std::string& body = "",
              const std::string& token = "", bool credentials = true,
              const httplib::Headers& extra = {});
  Answer Post(const std::string& path, const json& body, const std::string& token = "") {
    return Call("POST", path, body.dump(), token);
  }
  Answer Put(const std::string& path, const json& body, const std::string& token = "") {
    return Call("PUT", path, body.dump(), token);
  }
  /// Registers and logs in; returns the token (fails the test when either is refused).
  std::string SignUp(const std::string& username, const std::string& password = "secret1");
  /// The caller's Player row.
  json Player(const std::string& token);

 private:
  httplib::Client http_;
};

}  // namespace server_tests
