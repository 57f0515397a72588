/*
 * Sends requests to a running server and turns each reply into an Answer. SignUp and Player go
 * through Post to Call, which adds the headers and picks the verb. The token SignUp returns is
 * what later calls hand back to act as that account.
 */
#include "ApiClient.h"

#include <gtest/gtest.h>

namespace server_tests {

Answer ApiClient::Call(const std::string& method, const std::string& path, const std::string& body,
                       const std::string& token, bool credentials, const httplib::Headers& extra) {
  httplib::Headers h = extra;
  if (credentials)
    h.insert({{"X-Corvex-App", "CRVX"},
              {"X-Corvex-Key", "devkey0123456789devkey0123456789"},
              {"X-Corvex-Secret", "devsecret0123456"}});
  // An empty token sends no Authorization header at all, which is how tests call signed out.
  if (!token.empty()) h.emplace("Authorization", "Bearer " + token);
  httplib::Result r = method == "GET"   ? http_.Get(path.c_str(), h)
                      : method == "PUT" ? http_.Put(path.c_str(), h, body, "application/json")
                                        : http_.Post(path.c_str(), h, body, "application/json");
  Answer a;
  // Without a response the status stays 0, so a status check fails and the empty result is not
  // dereferenced.
  if (!r) return a;
  a.status = r->status;
  a.text = r->body;
  a.etag = r->get_header_value("ETag");
  // The false turns parse exceptions off; an empty 204 body becomes a discarded value.
  a.body = json::parse(r->body, nullptr, false);
  return a;
}

std::string ApiClient::SignUp(const std::string& username, const std::string& password) {
  EXPECT_EQ(Post("/v1/accounts/register", {{"username", username}, {"password", password}}).status,
            201);
  Answer login = Post("/v1/accounts/login", {{"username", username}, {"password", password}});
  EXPECT_EQ(login.status, 200);
  // EXPECT does not stop a refused login, and value() throws on anything but an object.
  return login.body.is_object() ? login.body.value("token", "") : "";
}

json ApiClient::Player(const std::string& token) {
  Answer a = Post("/v1/rows/one", {{"api", "player/data/"}, {"filter", json::object()}}, token);
  EXPECT_EQ(a.status, 200);
  return a.body;
}

}  // namespace server_tests
