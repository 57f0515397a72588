// The example scripts that stake 20 gold on the tower and the stack game and lose it, run by the
// real corvex binary against a server started here; the server's record shows the stake the
// ticket took and the replayed loss.

#include <gtest/gtest.h>

#include <string>

#include "support/AppProcess.h"
#include "support/LocalServer.h"
#include "support/TempDir.h"

namespace {

std::string Field(const testing_support::LocalServer& server, const std::string& column) {
  return server.PlayerField("09121234567", column);
}

void Play(testing_support::LocalServer& server, const std::string& script) {
  testing_support::TempDir data;
  auto run = testing_support::RunAppScript(data.path().string(), server.url(),
                                           std::string(CORVEX_SOURCE_DIR) + script);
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
    testing_support::LocalServer server(CORVEX_SERVER_BIN);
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

}  // namespace
