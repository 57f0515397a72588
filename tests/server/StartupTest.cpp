// How the server starts on a machine shared with other users and other programs.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdio>
#include <filesystem>

#include "support/LocalServer.h"
#include "support/TempDir.h"

namespace {

unsigned ModeOf(const std::string& path) {
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0) return 0;
  return st.st_mode & 0777;
}

}  // namespace

TEST(Startup, TheDatabaseAndItsLogFilesAreTheOwnersAlone) {
  testing_support::LocalServer server{CORVEX_SERVER_BIN};
  ASSERT_TRUE(server.started());
  ASSERT_TRUE(server.RegisterAccount("09121234567", "secret1"));  // the log files exist now
  for (const std::string& file : {server.db(), server.db() + "-wal", server.db() + "-shm"}) {
    SCOPED_TRACE(file);
    ASSERT_TRUE(std::filesystem::exists(file));
    EXPECT_EQ(ModeOf(file), 0600u);
  }
}

TEST(Startup, ATakenPortIsReportedWithTheSystemsReason) {
  testing_support::LocalServer first{CORVEX_SERVER_BIN};
  ASSERT_TRUE(first.started());
  testing_support::TempDir dir;
  const std::string listen = "127.0.0.1:" + std::to_string(first.port());
  // Every word is a path the test made or a number.
  const std::string command = std::string("'") + CORVEX_SERVER_BIN + "' --db '" +
                              dir.File("other.db") + "' --listen " + listen + " 2>&1";
  FILE* p = popen(command.c_str(), "r");
  ASSERT_NE(p, nullptr);
  std::string output;
  char buf[512];
  while (size_t n = fread(buf, 1, sizeof buf, p)) output.append(buf, n);
  const int status = pclose(p);
  EXPECT_NE(status, 0);
  EXPECT_NE(output.find("cannot listen on " + listen + ": Address already in use"),
            std::string::npos)
      << output;
}
