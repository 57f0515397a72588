// examples/register.cvx, run by the real corvex binary against a server started for the test.

#include <gtest/gtest.h>

#include "support/AppProcess.h"
#include "support/LocalServer.h"
#include "support/TempDir.h"

// The exit code shows only the app's view of the run, so the server's own table is asked as well.
TEST(RegisterScript, RegistersANewPlayerAndReachesTheHub) {
  testing_support::LocalServer server{CORVEX_SERVER_BIN};
  // Without a server the script could only fail for an unrelated reason.
  ASSERT_TRUE(server.started());
  testing_support::TempDir data;
  auto run =
      testing_support::RunAppScript(data.path().string(), server.url(),
                                    std::string(CORVEX_SOURCE_DIR) + "/examples/register.cvx");
  EXPECT_EQ(run.exitCode, 0) << run.output;
  EXPECT_NE(run.output.find("steps passed"), std::string::npos) << run.output;
  // Exactly one row: the registration arrived, and only once.
  EXPECT_EQ(server.Scalar("SELECT count(*) FROM users WHERE username = '09121234567'"), "1");
  EXPECT_EQ(run.output.find("secret-1"), std::string::npos) << "the password reached the output";
}
