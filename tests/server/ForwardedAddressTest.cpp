// Behind a trusted proxy every connection comes from the proxy: the server counts each request
// under the client address the proxy forwarded, and holds the proxy to the total connection cap
// only. Without the setting the forwarded address is never taken.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "ApiClient.h"
#include "Backends.h"
#include "RawConnection.h"

using namespace server_tests;
using testing_support::LocalServer;
using namespace std::chrono_literals;

namespace {

class ForwardedAddress : public OnEachBackend {};

std::string ForwardedFor(const std::string& address) {
  return "X-Forwarded-For: " + address + "\r\n";
}

TEST_P(ForwardedAddress, FailedLoginsAreCountedPerForwardedAddressOnlyFromATrustedProxy) {
  struct Step {
    const char* what;
    const char* forwardedFor;
    const char* password;
    int status;
  };
  struct Case {
    const char* what;
    std::string trusted;  // settings lines
    std::vector<Step> steps;
  };
  const Case cases[] = {
      {"trusted",
       "server_trusted_proxies = [\"127.0.0.1\"]\n",
       {
           {"first guess from one client", "198.51.100.1", "guess-1", 401},
           {"second guess from that client", "198.51.100.1", "guess-2", 401},
           {"that client is locked out", "198.51.100.1", "secret1", 429},
           {"another client behind the proxy is not", "198.51.100.2", "secret1", 200},
           {"a client naming itself before the proxy's entry", "198.51.100.2, 198.51.100.1",
            "secret1", 429},
       }},
      {"not trusted",
       "",
       {
           {"first guess", "198.51.100.1", "guess-1", 401},
           {"second guess", "198.51.100.1", "guess-2", 401},
           {"a forwarded address changes nothing", "198.51.100.2", "secret1", 429},
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    LocalServer server(CORVEX_SERVER_BIN,
                       std::string(LocalServer::kFastHashing) +
                           "server_login_window_seconds = 600\n"
                           "server_login_failures_per_address = 2\n" +
                           c.trusted,
                       GetParam());
    CORVEX_SKIP_UNLESS_AVAILABLE(server);
    ASSERT_TRUE(server.started());
    ApiClient(server).SignUp("09120000001");
    for (const Step& s : c.steps)
      EXPECT_EQ(LogIn(server.port(), "127.0.0.1", "09120000001", s.password,
                      ForwardedFor(s.forwardedFor)),
                s.status)
          << s.what;
    // The account has had two failures as well, so this 200 shows that the lock lies on the
    // address and not on the account.
    EXPECT_EQ(LogIn(server.port(), "127.0.0.2", "09120000001", "secret1"), 200)
        << "a client reaching the server directly keeps its own address";
  }
}

TEST_P(ForwardedAddress, ATrustedProxyIsHeldToTheTotalConnectionCapOnly) {
  LocalServer server(CORVEX_SERVER_BIN,
                     std::string(LocalServer::kFastHashing) +
                         "server_trusted_proxies = \"127.0.0.1\"\n"
                         "server_max_connections_per_address = 2\n"
                         "server_max_connections = 6\n"
                         "server_idle_timeout_seconds = 60\n",
                     GetParam());
  CORVEX_SKIP_UNLESS_AVAILABLE(server);
  ASSERT_TRUE(server.started());
  // Holds the connections open until the test ends, since closing one would free its place in the
  // counts.
  std::vector<std::unique_ptr<RawConnection>> held;
  // Each connection is answered before the next opens, so that it is surely counted.
  auto open = [&](const std::string& from) {
    held.push_back(std::make_unique<RawConnection>(server.port(), from));
    held.back()->Send(RawRequest("GET", "/v1/health", ForwardedFor("198.51.100.1"), ""));
    return held.back()->Status(2s);
  };
  struct Step {
    const char* what;
    const char* from;
    int status;
  };
  // The untrusted peer holds 2 of the 6 places and the proxy takes the other 4, twice the
  // per-address cap; the next one meets the total. The refused third connection must not take up a
  // place, or the proxy's fourth would already fail.
  const Step steps[] = {
      {"an untrusted peer's first", "127.0.0.2", 200},
      {"an untrusted peer's second", "127.0.0.2", 200},
      {"an untrusted peer over its cap", "127.0.0.2", 503},
      {"the proxy's first", "127.0.0.1", 200},
      {"the proxy's second", "127.0.0.1", 200},
      {"the proxy past the per-address cap", "127.0.0.1", 200},
      {"the proxy again", "127.0.0.1", 200},
      {"the proxy over the total", "127.0.0.1", 503},
  };
  for (const Step& s : steps) EXPECT_EQ(open(s.from), s.status) << s.what;
}

CORVEX_ON_EACH_BACKEND(ForwardedAddress);

}  // namespace
