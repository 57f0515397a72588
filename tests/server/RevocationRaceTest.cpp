// A revoked token stays revoked, however its revocation and the token's first uses interleave.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "ApiClient.h"
#include "Backends.h"

using namespace server_tests;
using testing_support::LocalServer;

namespace {

constexpr const char* kUser = "09120000001";

class RevocationRace : public OnEachBackend {
 protected:
  LocalServer server{CORVEX_SERVER_BIN, LocalServer::kFastHashing, GetParam()};
  ApiClient api{server};
  void SetUp() override {
    CORVEX_SKIP_UNLESS_AVAILABLE(server);
    ASSERT_TRUE(server.started());
  }
  std::string LogIn(const std::string& password) {
    return api.Post("/v1/accounts/login", {{"username", kUser}, {"password", password}})
        .body.value("token", "");
  }
  static int Read(int port, const std::string& token) {
    return ApiClient(port)
        .Post("/v1/rows/one", {{"api", "player/data/"}, {"filter", json::object()}}, token)
        .status;
  }
};

TEST_P(RevocationRace, ATokenRevokedWhileItsFirstReadsRunIsRefusedAfterwards) {
  api.SignUp(kUser, "pass-0");
  struct Revocation {
    const char* what;
    // Revokes `victim` (a fresh login of the account, its one live session).
    std::function<void(ApiClient&, const std::string& victim)> revoke;
  };
  // An account has one live session, so a password change has no other session to end; a
  // sign-in elsewhere ends the one there is, through the same path.
  const Revocation revocations[] = {
      {"logout",
       [](ApiClient& c, const std::string& victim) {
         EXPECT_EQ(c.Post("/v1/accounts/logout", json::object(), victim).status, 204);
       }},
      {"sign-in elsewhere",
       [](ApiClient& c, const std::string&) {
         EXPECT_EQ(
             c.Post("/v1/accounts/login", {{"username", kUser}, {"password", "pass-0"}}).status,
             200);
       }},
  };
  // Only one process's token cache can race its revocations; a shared database is checked
  // more briefly.
  const int kRounds = GetParam() == testing_support::Backend::Sqlite ? 600 : 100;
  constexpr int kReaders = 6;
  for (const Revocation& r : revocations) {
    int stillValid = 0;
    for (int i = 0; i < kRounds; ++i) {
      std::string victim = LogIn("pass-0");
      ASSERT_FALSE(victim.empty()) << r.what;
      std::vector<std::thread> readers;
      for (int k = 0; k < kReaders; ++k) readers.emplace_back([&] { Read(server.port(), victim); });
      ApiClient revoker(server);
      r.revoke(revoker, victim);
      for (auto& t : readers) t.join();
      stillValid += Read(server.port(), victim) != 401;
    }
    EXPECT_EQ(stillValid, 0) << r.what << ": rounds after which the revoked token still worked";
  }
  EXPECT_EQ(Read(server.port(), LogIn("pass-0")), 200) << "the account's newest session";
}

CORVEX_ON_EACH_BACKEND(RevocationRace);

}  // namespace
