// examples/register.cvx, run by the real corvex binary against a server started for the test.

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <fstream>

#include "support/LocalServer.h"
#include "support/TempDir.h"

TEST(RegisterScript, RegistersANewPlayerAndReachesTheHub) {
  testing_support::LocalServer server{CORVEX_SERVER_BIN};
  ASSERT_TRUE(server.started());
  testing_support::TempDir data;
  std::ofstream(data.File("corvex.toml")) << "service_url = \"" << server.url() << "\"\n";
  // Every path here is one this test made or was built with.
  std::string command = std::string("'") + CORVEX_APP_BIN + "' --data '" + data.path().string() +
                        "' --seed 5 --headless --script '" + CORVEX_SOURCE_DIR +
                        "/examples/register.cvx' 2>&1";
  std::string out;
  FILE* p = popen(command.c_str(), "r");
  ASSERT_NE(p, nullptr);
  char buf[512];
  while (size_t n = fread(buf, 1, sizeof buf, p)) out.append(buf, n);
  int rc = pclose(p);
  ASSERT_TRUE(WIFEXITED(rc)) << out;
  EXPECT_EQ(WEXITSTATUS(rc), 0) << out;
  EXPECT_NE(out.find("steps passed"), std::string::npos) << out;
  EXPECT_EQ(server.Scalar("SELECT count(*) FROM users WHERE username = '09121234567'"), "1");
  EXPECT_EQ(out.find("secret-1"), std::string::npos) << "the password reached the output";
}
