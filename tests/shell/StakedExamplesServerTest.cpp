// The example scripts that stake 20 gold on the tower and the stack game, run by the real corvex
// binary against a server started here: the losses, whose record shows the stake the ticket took
// and the replayed loss, and the stack win counted for the fixed seed, paid by the replay.

#include <gtest/gtest.h>

#include <string>

#include "support/AppProcess.h"
#include "support/LocalServer.h"
#include "support/TempDir.h"

namespace {

std::string Field(const testing_support::LocalServer& server, const std::string& column) {
  return server.PlayerField("09121234567", column);
}

// The seed the app's --seed 5 gives the local server it starts, as the README's examples run:
// the scripted drops are timed for the matches it deals.
constexpr unsigned kExamplesSeed = 5;

testing_support::LocalServer ExamplesServer() {
  return testing_support::LocalServer(
      CORVEX_SERVER_BIN, std::string(testing_support::LocalServer::kFastHashing) +
                             "server_fixed_seed = " + std::to_string(kExamplesSeed) + "\n");
}

void Play(testing_support::LocalServer& server, const std::string& script) {
  testing_support::TempDir data;
  auto run = testing_support::RunAppScript(
      data.path().string(), server.url(), std::string(CORVEX_SOURCE_DIR) + script, kExamplesSeed);
  ASSERT_EQ(run.exitCode, 0) << run.output;
}

TEST(StakedExamples, ALossIsBookedOnTheServer) {
  struct Case {
    const char* game;  // the examples' name part
    const char* column;
    const char* inGame;
    const char* lossAudit;
  };
  for (const Case& c : {Case{"tower", "tower", "inGame", "TowerG-loos-2 - 20 - "},
                        Case{"stack", "\"Stack\"", "\"inGame\"", "StackG-loos-0-20 - "}}) {
    SCOPED_TRACE(c.game);
    testing_support::LocalServer server = ExamplesServer();
    ASSERT_TRUE(server.started());
    ASSERT_TRUE(server.RegisterAccount("09121234567", "secret-1"));
    server.Admin("grant 09121234567 100 0");
    Play(server, std::string("/examples/") + c.game + "-staked-loss.cvx");
    EXPECT_EQ(Field(server, "gold"), "80");  // 100 - 20
    EXPECT_EQ(Field(server, "totalGwin"), "0");
    EXPECT_EQ(Field(server, "totalGloos"), "-20");
    EXPECT_EQ(Field(server, c.column),
              "10-0,0,0/20-1,0,1/50-0,0,0/100-0,0,0/200-0,0,0/500-0,0,0/00-0,0,0");
    const std::string audit = Field(server, c.inGame);
    EXPECT_EQ(audit.rfind(c.lossAudit, 0), 0u) << audit;
  }
}

TEST(StakedExamples, AStackWinCountedForTheFixedSeedIsPaidByTheServersReplay) {
  testing_support::LocalServer server = ExamplesServer();
  ASSERT_TRUE(server.started());
  ASSERT_TRUE(server.RegisterAccount("09121234567", "secret-1"));
  server.Admin("grant 09121234567 100 0");
  Play(server, "/examples/stack-staked-win.cvx");
  EXPECT_EQ(Field(server, "gold"), "116");  // 100 - 20 + 36
  EXPECT_EQ(Field(server, "totalGwin"), "16");
  EXPECT_EQ(Field(server, "totalGloos"), "0");
  const std::string audit = Field(server, "\"inGame\"");
  EXPECT_EQ(audit.rfind("StackG-win-20 - ", 0), 0u) << audit;
  EXPECT_EQ(server.Scalar("SELECT outcome || ' ' || prize || ' ' || claimed FROM matches"),
            "win 36 win");
}

}  // namespace
