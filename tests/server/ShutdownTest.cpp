// SIGTERM under load: the server stops taking connections, answers what is in flight, and exits
// 0 with every write it acknowledged in the database.

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <atomic>
#include <chrono>
#include <thread>

#include "ApiClient.h"
#include "Backends.h"

using namespace server_tests;
using testing_support::LocalServer;

namespace {

class Shutdown : public OnEachBackend {};

TEST_P(Shutdown, SigtermUnderLoadExitsZeroKeepingEveryAcknowledgedWrite) {
  LocalServer server(CORVEX_SERVER_BIN, LocalServer::kFastHashing, GetParam());
  CORVEX_SKIP_UNLESS_AVAILABLE(server);
  ASSERT_TRUE(server.started());
  constexpr int kWriters = 8;
  std::vector<std::string> tokens;
  {
    ApiClient setup(server);
    for (int i = 0; i < kWriters; ++i)
      tokens.push_back(setup.SignUp("0912000000" + std::to_string(i)));
  }
  // Each writer raises its session number row one acknowledged write at a time until the server
  // no longer answers.
  std::vector<int> acknowledged(kWriters, 0);
  std::atomic<int> total{0};
  std::vector<std::thread> writers;
  for (int w = 0; w < kWriters; ++w)
    writers.emplace_back([&, w] {
      ApiClient api(server);
      for (int n = 1; n < 1000000; ++n) {
        json body = {{"api", "sessionid/data/"}, {"record", {{"sid", n}}}};
        if (api.Put("/v1/rows", body, tokens[w]).status / 100 != 2) return;
        acknowledged[w] = n;
        ++total;
      }
    });
  for (int i = 0; i < 2000 && total < 400; ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  const int status = server.Stop();  // SIGTERM
  for (std::thread& t : writers) t.join();
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "wait status " << status;

  ASSERT_TRUE(server.Restart());
  ApiClient api(server);
  for (int w = 0; w < kWriters; ++w) {
    json row = api.Post("/v1/rows/one", {{"api", "sessionid/data/"}, {"filter", json::object()}},
                        tokens[w])
                   .body;
    EXPECT_GE(row.value("sid", 0), acknowledged[w]) << "writer " << w;
  }
}

CORVEX_ON_EACH_BACKEND(Shutdown);

}  // namespace
