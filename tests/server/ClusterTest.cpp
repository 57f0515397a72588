// Several corvex-server instances on one PostgreSQL database, as they run behind a balancer:
// whatever one instance decides, the others see at once.

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <thread>

#include "ApiClient.h"
#include "support/Balancer.h"
#include "support/LocalDevShop.h"

using namespace server_tests;
using testing_support::Backend;
using testing_support::Balancer;
using testing_support::LocalServer;
using testing_support::PostgresServer;

namespace {

constexpr const char* kUser = "09120000001";

// Starts three servers on one database that is new for each test, so whatever they share must pass
// through that database. The shop is declared first and so destroyed last, after the balancer and
// the instances that refer to it.
class Cluster : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string why;
    PostgresServer* pg = PostgresServer::Shared(&why);
    // Without a PostgreSQL server to use, the test is skipped with the reason, not failed.
    if (!pg) GTEST_SKIP() << why;
    ASSERT_TRUE(shop.started());
    std::string db = pg->NewDatabase();
    for (int i = 0; i < 3; ++i) {
      // Every instance gets the same shop settings, so an order can be claimed through whichever
      // one a request reaches.
      instances.push_back(std::make_unique<LocalServer>(
          CORVEX_SERVER_BIN, std::string(LocalServer::kFastHashing) + shop.ServerSettingsLines(),
          Backend::Postgres, db));
      ASSERT_TRUE(instances.back()->started()) << "instance " << i;
    }
  }
  // Makes a new client on each call, so threads that call it do not share a connection.
  ApiClient Through(int instance) { return ApiClient(*instances[static_cast<size_t>(instance)]); }
  // Starts haproxy in front of the instances; skips the test when it is not installed.
  bool StartBalancer() {
    if (!std::filesystem::exists(Balancer::kBinary)) return false;
    std::vector<int> ports;
    for (auto& s : instances) ports.push_back(s->port());
    balancer = std::make_unique<Balancer>(ports);
    return balancer->started();
  }

  testing_support::LocalDevShop shop{CORVEX_DEVSHOP_BIN};
  std::vector<std::unique_ptr<LocalServer>> instances;
  std::unique_ptr<Balancer> balancer;
};

// A macro because GTEST_SKIP and FAIL return from the function they stand in; inside a helper they
// would leave the test body running. The second look for the binary tells "not installed", a skip,
// from "did not start", a failure.
#define CORVEX_NEED_BALANCER()                                      \
  if (!StartBalancer()) {                                           \
    if (!std::filesystem::exists(Balancer::kBinary))                \
      GTEST_SKIP() << "haproxy not found at " << Balancer::kBinary; \
    FAIL() << "haproxy did not start";                              \
  }

TEST_F(Cluster, SessionsAreTheDatabasesNotAnInstances) {
  ApiClient one = Through(0), two = Through(1), three = Through(2);
  std::string first = one.SignUp(kUser, "secret1");
  // The later login ends the earlier device's session, and the earlier device learns it through
  // its own instance at once (its guarded operations then show the signed-in-elsewhere notice).
  json sid = {{"api", "sessionid/data/"}, {"record", {{"sid", 11111111}}}};
  ASSERT_EQ(one.Put("/v1/rows", sid, first).status, 200);
  Answer login = two.Post("/v1/accounts/login", {{"username", kUser}, {"password", "secret1"}});
  ASSERT_EQ(login.status, 200);
  std::string second = login.body["token"];
  sid["record"]["sid"] = 22222222;
  ASSERT_EQ(two.Put("/v1/rows", sid, second).status, 200);
  json filter = {{"api", "sessionid/data/"}, {"filter", json::object()}};
  EXPECT_EQ(one.Post("/v1/rows/one", filter, first).status, 401);
  EXPECT_EQ(three.Post("/v1/rows/one", filter, second).body["sid"], 22222222);

  // A token is used on one instance and revoked through another: it stops working everywhere.
  ASSERT_EQ(three.Player(second)["name"], kUser);
  ASSERT_EQ(one.Post("/v1/accounts/logout", json::object(), second).status, 204);
  EXPECT_EQ(three.Post("/v1/rows/one", filter, second).status, 401);
  Answer again = one.Post("/v1/accounts/login", {{"username", kUser}, {"password", "secret1"}});
  ASSERT_EQ(again.status, 200);
  const std::string third = again.body["token"];
  ASSERT_EQ(
      one.Post("/v1/accounts/password",
               {{"username", kUser}, {"old_password", "secret1"}, {"new_password", "n2"}}, third)
          .status,
      204);
  EXPECT_EQ(three.Post("/v1/rows/one", filter, second).status, 401);
  EXPECT_EQ(three.Post("/v1/rows/one", filter, third).status, 200);
}

// Instances remember the tokens they have seen; a revocation through another instance must still
// hold on them at once, for reads and for writes, and a refused write stores nothing.
TEST_F(Cluster, ARevocationThroughOneInstanceHoldsAtOnceOnInstancesThatKnowTheToken) {
  struct Case {
    const char* name;
    std::function<void(ApiClient&, const std::string& user, const std::string& token)> revoke;
  };
  const std::vector<Case> cases = {
      {"logout",
       [](ApiClient& c, const std::string&, const std::string& token) {
         ASSERT_EQ(c.Post("/v1/accounts/logout", json::object(), token).status, 204);
       }},
      {"login elsewhere",
       [](ApiClient& c, const std::string& user, const std::string&) {
         ASSERT_EQ(
             c.Post("/v1/accounts/login", {{"username", user}, {"password", "secret1"}}).status,
             200);
       }},
      {"password change",
       [](ApiClient& c, const std::string& user, const std::string&) {
         // From a second session, which the change keeps.
         Answer other = c.Post("/v1/accounts/login", {{"username", user}, {"password", "secret1"}});
         ASSERT_EQ(other.status, 200);
         ASSERT_EQ(c.Post("/v1/accounts/password",
                          {{"username", user}, {"old_password", "secret1"}, {"new_password", "n2"}},
                          other.body["token"].get<std::string>())
                       .status,
                   204);
       }},
  };
  const json filter = {{"api", "sessionid/data/"}, {"filter", json::object()}};
  auto write = [](int sid) { return json{{"api", "sessionid/data/"}, {"record", {{"sid", sid}}}}; };
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string user = "0912100000" + std::to_string(n++);
    ApiClient revoker = Through(0);
    const std::string token = revoker.SignUp(user);
    // Known to the other two instances: used there for reads and writes.
    for (int i = 1; i <= 2; ++i) {
      ApiClient other = Through(i);
      ASSERT_EQ(other.Post("/v1/rows/one", filter, token).status, 200);
      ASSERT_EQ(other.Put("/v1/rows", write(100 + i), token).status, 200);
    }
    c.revoke(revoker, user, token);
    for (int i = 1; i <= 2; ++i) {
      ApiClient other = Through(i);
      EXPECT_EQ(other.Post("/v1/rows/one", filter, token).status, 401) << "instance " << i;
      EXPECT_EQ(other.Put("/v1/rows", write(999), token).status, 401) << "instance " << i;
      EXPECT_EQ(other.Post("/v1/rows/query", filter, token).status, 401) << "instance " << i;
    }
    EXPECT_EQ(instances[0]->Scalar(
                  "SELECT s.sid FROM sessionid s JOIN users u ON u.id = s.user_id WHERE u.username "
                  "= '" +
                  user + "'"),
              "102");
  }
}

// The three requests race for one name. Exactly one may win with 201 and the others must get 409;
// five rounds with new names give the race several chances to show.
TEST_F(Cluster, OneNameRegisteredThroughThreeInstancesAtOnceMakesOneAccount) {
  for (int round = 0; round < 5; ++round) {
    std::string name = "0912000000" + std::to_string(round);
    std::atomic<int> made{0}, taken{0};
    std::vector<std::thread> threads;
    for (int i = 0; i < 3; ++i)
      threads.emplace_back([&, i] {
        int status = Through(i)
                         .Post("/v1/accounts/register", {{"username", name}, {"password", "pw1"}})
                         .status;
        if (status == 201) ++made;
        if (status == 409) ++taken;
        EXPECT_TRUE(status == 201 || status == 409) << status;
      });
    for (auto& t : threads) t.join();
    EXPECT_EQ(made, 1) << name;
    EXPECT_EQ(taken, 2) << name;
    // Counts the rows in the database itself, since the statuses alone would not reveal a
    // duplicate.
    EXPECT_EQ(instances[0]->Scalar("SELECT count(*) FROM player WHERE name = '" + name + "'"), "1");
  }
}

TEST_F(Cluster, AnOrderClaimedThroughTwoInstancesAtOnceIsBookedOnce) {
  // Signed in through one instance, claiming through two at once.
  const std::string first = Through(0).SignUp(kUser);
  for (int round = 0; round < 5; ++round) {
    const int id = shop.AddOrder(1776, 1, "processing", std::string(kUser) + "-A");
    std::atomic<int> answered{0};
    std::vector<std::thread> threads;
    for (int i = 0; i < 6; ++i)
      threads.emplace_back([&, i] {
        int status =
            Through(i % 2)
                .Call("GET", "/v1/shop/orders/" + std::to_string(id) + "?claim=1", "", first)
                .status;
        if (status == 200) ++answered;
      });
    for (auto& t : threads) t.join();
    // The one player's claims are all answered (none of its gold is written yet); the order is
    // claimed and booked once.
    EXPECT_EQ(answered, 6) << "order " << id;
    EXPECT_EQ(instances[0]->Scalar("SELECT COUNT(*) FROM ledger WHERE audit = 'shop order " +
                                   std::to_string(id) + "'"),
              "1")
        << "order " << id;
  }
}

// The limits must count across the cluster. Each instance gets three of the nine code requests and
// four of the twelve guesses, so limits of three and five kept per instance would let all of them
// pass.
TEST_F(Cluster, CodeLimitsHoldInTotalAcrossInstances) {
  Through(0).SignUp(kUser, "old-pass");
  // Code requests at once through every instance: still three codes in the window.
  std::vector<std::thread> threads;
  for (int i = 0; i < 9; ++i)
    threads.emplace_back([&, i] {
      // Requests over the limit get 202 too, so the status does not show which ones led to a code.
      EXPECT_EQ(Through(i % 3).Post("/v1/accounts/otp", {{"username", kUser}}).status, 202);
    });
  for (auto& t : threads) t.join();
  // Each instance has its own outbox, so the total is the sum over all three.
  auto delivered = [&] {
    size_t n = 0;
    for (auto& s : instances) n += s->OutboxLines().size();
    return n;
  };
  // Codes may arrive after the answers, so this waits up to 200 times 10 ms for three. The further
  // 200 ms below gives a wrongly sent fourth time to appear.
  for (int i = 0; i < 200 && delivered() < 3; ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  std::this_thread::sleep_for(std::chrono::milliseconds(200));
  EXPECT_EQ(delivered(), 3u);
  EXPECT_EQ(instances[0]->Scalar("SELECT count(*) FROM otp_events WHERE kind = 'request'"), "3");

  // Wrong codes at once through every instance: five are judged, the rest are over the limit.
  std::atomic<int> refused{0}, limited{0};
  threads.clear();
  for (int i = 0; i < 12; ++i)
    threads.emplace_back([&, i] {
      int status = Through(i % 3)
                       .Post("/v1/accounts/password-otp",
                             {{"username", kUser}, {"code", "abcdef"}, {"new_password", "x1"}})
                       .status;
      if (status == 401) ++refused;
      if (status == 429) ++limited;
      EXPECT_TRUE(status == 401 || status == 429) << status;
    });
  for (auto& t : threads) t.join();
  EXPECT_EQ(refused, 5);
  // 12 guesses less the 5 that were judged.
  EXPECT_EQ(limited, 7);
}

// Writers raise a number of their own rows (gameup: the app's, not the server's money) one
// acknowledged write at a time while `disrupt` runs; none of the acknowledged values may be lost,
// and a write without an answer may have landed.
template <class Disrupt>
void NothingAcknowledgedIsLost(ApiClient& setup, int port, Disrupt disrupt,
                               const std::function<ApiClient()>& checker) {
  constexpr int kWriters = 4;
  std::vector<std::string> tokens;
  for (int i = 0; i < kWriters; ++i)
    tokens.push_back(setup.SignUp("0913000000" + std::to_string(i)));
  std::vector<int> acknowledged(kWriters, 0), attempted(kWriters, 0);
  std::atomic<int> total{0};
  std::atomic<bool> stop{false};
  std::vector<std::thread> writers;
  for (int w = 0; w < kWriters; ++w)
    writers.emplace_back([&, w] {
      ApiClient api(port);
      for (int gold = 1; !stop; ++gold) {
        attempted[static_cast<size_t>(w)] = gold;
        if (api.Put("/v1/rows",
                    json{{"api", "player/data/"}, {"record", {{"gameup", gold}, {"name", "w"}}}},
                    tokens[static_cast<size_t>(w)])
                .status == 200) {
          acknowledged[static_cast<size_t>(w)] = gold;
          ++total;
        } else {
          std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
      }
    });
  // Up to 30 s: under a sanitizer on a loaded machine, 200 writes after a restart take long.
  auto until = [&](int n) {
    for (int i = 0; i < 6000 && total < n; ++i)
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
  };
  until(200);
  disrupt();
  int before = total;
  until(before + 200);
  stop = true;
  for (std::thread& t : writers) t.join();
  EXPECT_GE(total, before + 200) << "the writes did not go on after the disruption";
  ApiClient check = checker();
  for (int w = 0; w < kWriters; ++w) {
    int gold = check.Player(tokens[static_cast<size_t>(w)])["gameup"];
    EXPECT_GE(gold, acknowledged[static_cast<size_t>(w)]) << "writer " << w;
    EXPECT_LE(gold, attempted[static_cast<size_t>(w)]) << "writer " << w;
  }
}

// The writers go through the balancer, which has to move them off the killed instance. The final
// check asks instance 0 directly, one that was left running.
TEST_F(Cluster, Kill9OfOneInstanceBehindTheBalancerLosesNoAcknowledgedWrite) {
  CORVEX_NEED_BALANCER();
  ApiClient setup(balancer->port());
  NothingAcknowledgedIsLost(
      setup, balancer->port(), [&] { instances[1]->Kill(); }, [&] { return Through(0); });
}

// Here the instances live on while their database goes away, so instance 0 has to find its way
// back to it. An immediate shutdown of PostgreSQL skips the final checkpoint, and the next start
// recovers from the write-ahead log.
TEST_F(Cluster, AnImmediateShutdownOfTheDatabaseLosesNoAcknowledgedWrite) {
  ApiClient setup = Through(0);
  std::string why;
  PostgresServer* pg = PostgresServer::Shared(&why);
  NothingAcknowledgedIsLost(
      setup, instances[0]->port(),
      [&] {
        pg->StopImmediately();
        // Leaves the database down for a while, so the writers really meet failures before it
        // returns.
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        ASSERT_TRUE(pg->Start());
      },
      [&] { return Through(2); });
}

}  // namespace
