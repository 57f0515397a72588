// The dunk examples as their comments tell a newcomer to run them, by the real corvex binary
// against a server started here: register a player, grant it gold, then lose a staked match;
// the server's record shows the stake taken by the ticket and the replayed loss.

#include <gtest/gtest.h>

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

TEST(DunkExamples, RegisterThenAStakedLossIsBookedOnTheServer) {
  testing_support::LocalServer server(CORVEX_SERVER_BIN);
  ASSERT_TRUE(server.started());
  testing_support::TempDir data;

  Play(server, data.path().string(), "/examples/register.cvx");
  server.Admin("grant 09121234567 100 0");

  Play(server, data.path().string(), "/examples/dunk-staked-loss.cvx");
  EXPECT_EQ(Field(server, "gold"), "80");  // 100 - 20
  EXPECT_EQ(Field(server, "totalGwin"), "0");
  EXPECT_EQ(Field(server, "totalGloos"), "-20");
  const std::string audit = Field(server, "inGame");
  EXPECT_EQ(audit.rfind("DunkG-loos-0-20 - ", 0), 0u) << audit;
}
