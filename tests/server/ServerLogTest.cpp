// The server's log as an operator's log system reads it: one JSON object a line, no secret in
// it, and bounded in what a client can make it write.

#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <thread>
#include <vector>

#include "ApiClient.h"
#include "platform/net/ServerProcess.h"
#include "support/LocalServer.h"
#include "support/TempDir.h"

using namespace server_tests;

namespace {

// A server whose standard error goes into a file of the test's: its log.
class LoggedServer : public testing::Test {
 protected:
  void Start(const std::string& settings = "") {
    std::ofstream(dir.File("corvex.toml"))
        << testing_support::LocalServer::kFastHashing << settings;
    ASSERT_TRUE(server.Start(CORVEX_SERVER_BIN,
                             {"--config", dir.File("corvex.toml"), "--db", dir.File("corvex.db"),
                              "--listen", "127.0.0.1:0"},
                             {"/bin/sh", "-c", "exec \"$0\" \"$@\" 2>>'" + log + "'"}))
        << server.failure();
    api = std::make_unique<ApiClient>(server.port());
  }
  std::vector<std::string> Lines() const {
    std::ifstream in(log);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
  }
  std::string Text() const {
    std::ifstream in(log);
    return std::string((std::istreambuf_iterator<char>(in)), {});
  }

  testing_support::TempDir dir;
  const std::string log = dir.File("server.log");
  platform::ServerProcess server;
  std::unique_ptr<ApiClient> api;
};

using LogFlood = LoggedServer;

TEST_F(LogFlood, TenThousandRefusedCodeRequestsGrowTheLogByABoundedNumberOfLines) {
  Start();
  api->SignUp("09120000001", "secret1");
  const long before = static_cast<long>(Lines().size());
  int refused = 0;
  for (int i = 0; i < 10000; ++i)
    refused += api->Post("/v1/accounts/otp", {{"username", "09120000001"}}).status == 202;
  EXPECT_EQ(refused, 10000);  // answered alike, sent or not, so nobody learns of the limit
  server.Stop();
  // A line for the first refusal and one saying how many followed, per window (the flood may
  // straddle two), and the count is said when the server stops.
  const long grown = static_cast<long>(Lines().size()) - before;
  EXPECT_LE(grown, 6) << "the log grew by " << grown << " lines";
  EXPECT_NE(Text().find("more like it"), std::string::npos) << Text();
}

using ServerLog = LoggedServer;

TEST_F(ServerLog, EveryLineIsOneJsonObjectAndNoSecretReachesIt) {
  Start();
  const std::string password = "first-secret-pass", second = "second-secret-pass";
  const std::string token = api->SignUp("09120000001", password);
  // Wrong passwords, a code asked for and used, a payout request with a card number, a request
  // the server cannot parse: each a chance to log what it must not.
  api->Post("/v1/accounts/login", {{"username", "09120000001"}, {"password", "wrong-pass-1"}});
  ASSERT_EQ(api->Post("/v1/accounts/otp", {{"username", "09120000001"}}).status, 202);
  std::string code;
  for (int i = 0; i < 300 && code.empty(); ++i) {
    std::ifstream outbox(dir.File("corvex.outbox"));
    std::string line;
    if (std::getline(outbox, line)) code = line.substr(line.rfind('\t') + 1);
    if (code.empty()) std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  ASSERT_EQ(code.size(), 6u);
  EXPECT_EQ(api->Post("/v1/accounts/password-otp",
                      {{"username", "09120000001"}, {"code", code}, {"new_password", second}})
                .status,
            204);
  const std::string fresh = api->SignUp("09120000002", password);
  const std::string card = "6037991234567890";
  api->Put("/v1/rows",
           {{"api", "withdraw/data/"},
            {"record", {{"card", card}, {"name", "Sara"}, {"phone", "09120000002"}}}},
           fresh);
  api->Call("POST", "/v1/rows/one", "{not json", fresh);
  server.Stop();

  const std::vector<std::string> lines = Lines();
  ASSERT_FALSE(lines.empty());
  for (const std::string& line : lines) {
    if (line.rfind("corvex-server: listening on", 0) == 0) continue;  // standard output's line
    nlohmann::json o = nlohmann::json::parse(line, nullptr, false);
    ASSERT_TRUE(o.is_object()) << line;
    EXPECT_TRUE(o.contains("time") && o.contains("level") && o.contains("msg")) << line;
  }
  const std::string text = Text();
  for (const std::string& secret :
       {password, second, std::string("wrong-pass-1"), token, fresh, code, card})
    EXPECT_EQ(text.find(secret), std::string::npos) << "the log holds " << secret << ":\n" << text;
}

TEST_F(ServerLog, TheTextFormatKeepsPlainLinesForATerminal) {
  Start("log_format = \"text\"\n");
  server.Stop();
  const std::vector<std::string> lines = Lines();
  ASSERT_FALSE(lines.empty());
  for (const std::string& line : lines) EXPECT_EQ(line.rfind("corvex-server: ", 0), 0u) << line;
}

}  // namespace
