// A backup taken while the server writes holds every write acknowledged before it began, and
// restores into a fresh server; a restore refuses to run under a running server.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <array>
#include <cstdio>
#include <fstream>

#include "SessionRowWriters.h"
#include "platform/net/ServerProcess.h"
#include "support/LocalServer.h"
#include "support/TempDir.h"

using namespace server_tests;
using testing_support::LocalServer;

namespace {

// Stderr is folded into the output so that tests can search error messages too. *status gets the
// exit code, or -1 when the process did not exit normally. `words` goes to the shell as it stands,
// so callers quote the paths inside it.
std::string Admin(const std::string& db, const std::string& words, int* status) {
  std::string out;
  const std::string command =
      std::string("'") + CORVEX_SERVER_BIN + "' admin --db '" + db + "' " + words + " 2>&1";
  FILE* p = popen(command.c_str(), "r");
  std::array<char, 1024> buf;
  for (size_t n; (n = fread(buf.data(), 1, buf.size(), p)) > 0;) out.append(buf.data(), n);
  const int rc = pclose(p);
  *status = WIFEXITED(rc) ? WEXITSTATUS(rc) : -1;
  return out;
}

TEST(Backup, ATakenCopyUnderLoadRestoresEveryAcknowledgedWrite) {
  LocalServer server(CORVEX_SERVER_BIN);
  ASSERT_TRUE(server.started());
  testing_support::TempDir dir;
  const std::string backup = dir.File("corvex-backup.db");
  SessionRowWriters writers(server.port(), 6);
  writers.WaitFor(300);
  // Read before the backup starts: a write acknowledged later may or may not be in the copy, so
  // only these counts can be demanded of it.
  const std::vector<int> before = writers.acknowledged();
  int status = 0;
  std::string out = Admin(server.db(), "backup '" + backup + "'", &status);
  ASSERT_EQ(status, 0) << out;
  writers.WaitFor(600);  // the writers went on meanwhile

  // A restore refuses while the server holds its database.
  out = Admin(server.db(), "restore '" + backup + "'", &status);
  EXPECT_NE(status, 0);
  EXPECT_NE(out.find("a server is running"), std::string::npos) << out;
  writers.Stop();

  struct stat st {};
  ASSERT_EQ(::stat(backup.c_str(), &st), 0);
  // The mask drops the file type bits; what remains must give access to the owner alone.
  EXPECT_EQ(st.st_mode & 0777, 0600u);
  const std::string fresh = dir.File("restored.db");
  out = Admin(fresh, "restore '" + backup + "'", &status);
  ASSERT_EQ(status, 0) << out;
  // The temporary stream is closed at the end of this statement, so the settings are on disk
  // before the server starts.
  std::ofstream(dir.File("corvex.toml")) << LocalServer::kFastHashing;
  platform::ServerProcess restored;
  // Port 0 lets the system pick a free port, since the first server is still running.
  ASSERT_TRUE(restored.Start(CORVEX_SERVER_BIN, {"--config", dir.File("corvex.toml"), "--db", fresh,
                                                 "--listen", "127.0.0.1:0"}))
      << restored.failure();
  const std::vector<int> stored = writers.Stored(restored.port());
  // At least, not equal: writes acknowledged while the backup ran may be in it. With 50 before, 50
  // or 57 stored passes and 49 fails.
  for (size_t w = 0; w < stored.size(); ++w)
    EXPECT_GE(stored[w], before[w]) << "writer " << w << ": acknowledged before the backup";
}

TEST(Backup, AnUnsoundBackupIsNeverRestored) {
  testing_support::TempDir dir;
  std::ofstream(dir.File("broken.db")) << "not a database at all";
  int status = 0;
  const std::string out =
      Admin(dir.File("target.db"), "restore '" + dir.File("broken.db") + "'", &status);
  // Both the exit code and the message are checked, so a restore failing for another reason does
  // not pass.
  EXPECT_NE(status, 0);
  EXPECT_NE(out.find("not a sound database"), std::string::npos) << out;
}

}  // namespace
