// The dunk examples as their comments tell a newcomer to run them, by the real corvex binary
// against a server started here with the seed the app's --seed 7 gives its own server: register
// a player, grant it gold, lose a staked match, then win one with the example's aimed throws;
// the server's record shows the stakes taken by the tickets, the replayed loss and the paid win.

#include <gtest/gtest.h>

#include <regex>
#include <string>

#include "support/AppProcess.h"
#include "support/LocalServer.h"
#include "support/TempDir.h"

namespace {

constexpr unsigned kSeed = 7;  // the seed the examples are aimed for

std::string Field(const testing_support::LocalServer& server, const std::string& column) {
  return server.PlayerField("09121234567", column);
}

void Play(testing_support::LocalServer& server, const std::string& data, const char* script) {
  auto run = testing_support::RunAppScript(data, server.url(),
                                           std::string(CORVEX_SOURCE_DIR) + script, kSeed);
  ASSERT_EQ(run.exitCode, 0) << run.output;
}

}  // namespace

TEST(DunkExamples, RegisterThenAStakedLossAndAStakedWinAreBookedOnTheServer) {
  testing_support::LocalServer server(CORVEX_SERVER_BIN,
                                      std::string(testing_support::LocalServer::kFastHashing) +
                                          "server_fixed_seed = " + std::to_string(kSeed) + "\n");
  ASSERT_TRUE(server.started());
  testing_support::TempDir data;

  Play(server, data.path().string(), "/examples/register.cvx");
  server.Admin("grant 09121234567 100 0");

  Play(server, data.path().string(), "/examples/dunk-staked-loss.cvx");
  EXPECT_EQ(Field(server, "gold"), "80");  // 100 - 20
  EXPECT_EQ(Field(server, "totalGwin"), "0");
  EXPECT_EQ(Field(server, "totalGloos"), "-20");
  std::string audit = Field(server, "inGame");
  EXPECT_EQ(audit.rfind("DunkG-loos-0-20 - ", 0), 0u) << audit;

  Play(server, data.path().string(), "/examples/dunk-staked-win.cvx");
  EXPECT_EQ(Field(server, "gold"), "96");  // 80 - 20 + 36
  EXPECT_EQ(Field(server, "totalGwin"), "16");
  EXPECT_EQ(Field(server, "totalGloos"), "-20");
  audit = Field(server, "inGame");
  EXPECT_EQ(audit.rfind("DunkG-win-20 - ", 0), 0u) << audit;
  EXPECT_TRUE(
      std::regex_match(audit.substr(15), std::regex(R"(\d{4}-\d{2}-\d{2} \d{2}:\d{2}:\d{2})")))
      << audit;
  // The win is the server's replay of the log, not the app's word.
  EXPECT_EQ(server.Scalar("SELECT COUNT(*) FROM matches WHERE outcome = 'win' AND prize = 36"),
            "1");
}
