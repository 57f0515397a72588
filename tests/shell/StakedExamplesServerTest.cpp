// The example scripts that stake 20 gold on the tower and the stack game and win or lose it, run
// by the real corvex binary against a server started here; the server's record shows each
// outcome.

#include <gtest/gtest.h>

#include <regex>
#include <string>

#include "support/AppProcess.h"
#include "support/LocalServer.h"
#include "support/TempDir.h"

namespace {

std::string Field(const testing_support::LocalServer& server, const std::string& column) {
  return server.PlayerField("09121234567", column);
}

// Each run gets a new data folder, so only the server carries state from the win to the loss. The
// ASSERT leaves just this helper; the calling test goes on to its own checks.
void Play(testing_support::LocalServer& server, const std::string& script) {
  testing_support::TempDir data;
  auto run = testing_support::RunAppScript(data.path().string(), server.url(),
                                           std::string(CORVEX_SOURCE_DIR) + script);
  ASSERT_EQ(run.exitCode, 0) << run.output;
}

TEST(StakedExamples, AWinAndALossAreBookedOnTheServer) {
  struct Case {
    const char* game;  // the examples' name part
    const char* column;
    const char* inGame;
    const char* winAudit;
    const char* lossAudit;
  };
  for (const Case& c :
       {Case{"tower", "tower", "inGame", "TowerG-win-20 - ", "TowerG-loos-2 - 20 - "},
        Case{"stack", "\"Stack\"", "\"inGame\"", "StackG-win-20 - ", "StackG-loos-0-20 - "}}) {
    SCOPED_TRACE(c.game);
    // A new server for each game, so both start from the same account and totals.
    testing_support::LocalServer server(CORVEX_SERVER_BIN);
    ASSERT_TRUE(server.started());
    ASSERT_TRUE(server.RegisterAccount("09121234567", "secret-1"));
    server.Admin("grant 09121234567 100 0");
    const std::regex time(R"(\d{4}-\d{2}-\d{2} \d{2}:\d{2}:\d{2})");

    Play(server, std::string("/examples/") + c.game + "-staked-win.cvx");
    EXPECT_EQ(Field(server, "gold"), "116");  // 100 - 20 + 36
    // The net gain, 36 - 20, and not the full payout.
    EXPECT_EQ(Field(server, "totalGwin"), "16");
    EXPECT_EQ(Field(server, "totalGloos"), "0");
    // Only the entry for stake 20 changes. Its three numbers are plays, wins and losses: 1,1,0
    // now, and 2,1,1 after the loss.
    EXPECT_EQ(Field(server, c.column),
              "10-0,0,0/20-1,1,0/50-0,0,0/100-0,0,0/200-0,0,0/500-0,0,0/00-0,0,0");
    std::string audit = Field(server, c.inGame);
    // rfind from position 0 tests for a prefix.
    EXPECT_EQ(audit.rfind(c.winAudit, 0), 0u) << audit;
    // Both win prefixes are 16 characters long, and the remainder must be a timestamp and nothing
    // else.
    EXPECT_TRUE(std::regex_match(audit.substr(16), time)) << audit;

    Play(server, std::string("/examples/") + c.game + "-staked-loss.cvx");
    // 116 - 20; the loss adds to totalGloos as a negative number and leaves totalGwin alone.
    EXPECT_EQ(Field(server, "gold"), "96");
    EXPECT_EQ(Field(server, "totalGwin"), "16");
    EXPECT_EQ(Field(server, "totalGloos"), "-20");
    EXPECT_EQ(Field(server, c.column),
              "10-0,0,0/20-2,1,1/50-0,0,0/100-0,0,0/200-0,0,0/500-0,0,0/00-0,0,0");
    audit = Field(server, c.inGame);
    EXPECT_EQ(audit.rfind(c.lossAudit, 0), 0u) << audit;
  }
}

}  // namespace
