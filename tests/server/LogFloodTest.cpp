// What a client can make the server write to its log is bounded: a flood of refused requests
// grows the log by a few lines, not one a request.

#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "ApiClient.h"
#include "platform/ServerProcess.h"
#include "support/LocalServer.h"
#include "support/TempDir.h"

using namespace server_tests;

namespace {

long Lines(const std::string& path) {
  std::ifstream in(path);
  long n = 0;
  for (std::string line; std::getline(in, line);) ++n;
  return n;
}

TEST(LogFlood, TenThousandRefusedCodeRequestsGrowTheLogByABoundedNumberOfLines) {
  testing_support::TempDir dir;
  const std::string log = dir.File("server.log");
  std::ofstream(dir.File("corvex.toml")) << testing_support::LocalServer::kFastHashing;
  platform::ServerProcess server;
  // The server's standard error into a file of the test's: its log.
  ASSERT_TRUE(server.Start(CORVEX_SERVER_BIN,
                           {"--config", dir.File("corvex.toml"), "--db", dir.File("corvex.db"),
                            "--listen", "127.0.0.1:0"},
                           {"/bin/sh", "-c", "exec \"$0\" \"$@\" 2>>'" + log + "'"}))
      << server.failure();
  ApiClient api(server.port());
  api.SignUp("09120000001", "secret1");
  const long before = Lines(log);
  int refused = 0;
  for (int i = 0; i < 10000; ++i)
    refused += api.Post("/v1/accounts/otp", {{"username", "09120000001"}}).status == 202;
  EXPECT_EQ(refused, 10000);  // answered alike, sent or not, so nobody learns of the limit
  server.Stop();
  // A line for the first refusal and one saying how many followed, per window (the flood may
  // straddle two), and the count is said when the server stops.
  const long grown = Lines(log) - before;
  EXPECT_LE(grown, 6) << "the log grew by " << grown << " lines";
  std::ifstream in(log);
  const std::string text((std::istreambuf_iterator<char>(in)), {});
  EXPECT_NE(text.find("more like it"), std::string::npos) << text;
}

}  // namespace
