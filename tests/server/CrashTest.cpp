// Acknowledged writes survive kill -9 of the server in the middle of a stream of writes.

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

#include "ApiClient.h"
#include "Backends.h"

using namespace server_tests;
using testing_support::LocalServer;

namespace {

class Crash : public OnEachBackend {};

TEST_P(Crash, EveryAcknowledgedWriteSurvivesKill9) {
  LocalServer server(CORVEX_SERVER_BIN, LocalServer::kFastHashing, GetParam());
  CORVEX_SKIP_UNLESS_AVAILABLE(server);
  ASSERT_TRUE(server.started());
  constexpr int kWriters = 4;
  std::vector<std::string> tokens;
  {
    ApiClient setup(server);
    for (int i = 0; i < kWriters; ++i)
      tokens.push_back(setup.SignUp("0912000000" + std::to_string(i)));
  }
  // Each writer raises a number of its own row (gameup: the app's, not the server's money) one
  // acknowledged write at a time until the server dies.
  std::vector<int> acknowledged(kWriters, 0);
  std::atomic<int> total{0};
  std::vector<std::thread> writers;
  for (int w = 0; w < kWriters; ++w)
    writers.emplace_back([&, w] {
      ApiClient api(server);
      for (int gold = 1;; ++gold) {
        json body = {{"api", "player/data/"}, {"record", {{"gameup", gold}, {"name", "w"}}}};
        if (api.Put("/v1/rows", body, tokens[w]).status != 200) return;
        acknowledged[w] = gold;
        ++total;
      }
    });
  while (total < 400) std::this_thread::sleep_for(std::chrono::milliseconds(5));
  server.Kill();
  for (std::thread& t : writers) t.join();

  ASSERT_TRUE(server.Restart());
  ApiClient api(server);
  for (int w = 0; w < kWriters; ++w) {
    int gold = api.Player(tokens[w])["gameup"];
    // The write in flight at the kill may have landed without its answer; none may be lost.
    EXPECT_GE(gold, acknowledged[w]) << "writer " << w;
    EXPECT_LE(gold, acknowledged[w] + 1) << "writer " << w;
  }
  if (GetParam() == Backend::Sqlite) {
    EXPECT_EQ(server.Scalar("PRAGMA integrity_check"), "ok");
  }
}

CORVEX_ON_EACH_BACKEND(Crash);

}  // namespace
