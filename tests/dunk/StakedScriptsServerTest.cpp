// The dunk examples as their comments tell a newcomer to run them, by the real corvex binary
// against a server started here: register a player, grant it gold, win a staked match with the
// seed's aimed throws, then lose one; the server's record shows each outcome.

#include <gtest/gtest.h>

#include <regex>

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

TEST(DunkExamples, RegisterThenAStakedWinAndALossAreBookedOnTheServer) {
  testing_support::LocalServer server(CORVEX_SERVER_BIN);
  ASSERT_TRUE(server.started());
  testing_support::TempDir data;
  const std::regex time(R"(\d{4}-\d{2}-\d{2} \d{2}:\d{2}:\d{2})");

  Play(server, data.path().string(), "/examples/register.cvx");
  server.Admin("grant 09121234567 100 0");

  Play(server, data.path().string(), "/examples/dunk-win.cvx");
  EXPECT_EQ(Field(server, "gold"), "116");  // 100 - 20 + 36
  EXPECT_EQ(Field(server, "totalGwin"), "16");
  EXPECT_EQ(Field(server, "totalGloos"), "0");
  std::string audit = Field(server, "inGame");
  EXPECT_EQ(audit.rfind("DunkG-win-20 - ", 0), 0u) << audit;
  EXPECT_TRUE(std::regex_match(audit.substr(15), time)) << audit;

  Play(server, data.path().string(), "/examples/dunk-staked-loss.cvx");
  EXPECT_EQ(Field(server, "gold"), "96");
  EXPECT_EQ(Field(server, "totalGwin"), "16");
  EXPECT_EQ(Field(server, "totalGloos"), "-20");
  audit = Field(server, "inGame");
  EXPECT_EQ(audit.rfind("DunkG-loos-0-20 - ", 0), 0u) << audit;
}
