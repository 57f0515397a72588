// The command lines of corvex-server and corvex-devshop as a newcomer types them: --help answers
// on standard output with exit 0, and an operator's command is checked whole before any database
// is opened, so --help, a mistyped command or a mistyped --db leaves no empty database behind.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>

#include "platform/net/ServerProcess.h"
#include "support/AppProcess.h"
#include "support/TempDir.h"

namespace fs = std::filesystem;

TEST(CommandLine, HelpGoesToStandardOutputWithExitZero) {
  struct Case {
    std::string program;
    const char* args;
    const char* usage;
  } const cases[] = {
      {CORVEX_SERVER_BIN, "--help", "usage: corvex-server"},
      {CORVEX_SERVER_BIN, "-h", "usage: corvex-server"},
      {CORVEX_SERVER_BIN, "--db nowhere/corvex.db --help", "usage: corvex-server"},
      {CORVEX_SERVER_BIN, "admin --help", "grant USERNAME GOLD DIAMONDS"},
      {CORVEX_DEVSHOP_BIN, "--help", "usage: corvex-devshop"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.args);
    auto run = testing_support::RunProgram(
        {"bash", "-c", "'" + c.program + "' " + c.args + " 2>/dev/null"}, 30);
    EXPECT_EQ(run.exitCode, 0) << run.output;
    EXPECT_NE(run.output.find(c.usage), std::string::npos) << run.output;
  }
}

TEST(CommandLine, AdminRefusesAMissingDatabaseUnlessTheCommandSetsOneUp) {
  struct Case {
    const char* command;
    int exitCode;
    bool creates;
    const char* says;
  } const cases[] = {
      {"players", 1, false, "there is no database"},
      {"grant 09120000001 100 0", 1, false, "there is no database"},
      {"plyers", 2, false, "usage: corvex-server admin"},
      {"grant 09120000001 lots 0", 2, false, "usage: corvex-server admin"},
      {"--help", 0, false, "usage: corvex-server admin"},
      {"gamesit 1 114 0", 0, true, "created the database"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.command);
    testing_support::TempDir dir;
    const std::string db = dir.File("mistyped.db");
    auto run = testing_support::RunProgram(
        {"bash", "-c",
         std::string("'") + CORVEX_SERVER_BIN + "' admin --db '" + db + "' " + c.command},
        30);
    EXPECT_EQ(run.exitCode, c.exitCode) << run.output;
    EXPECT_NE(run.output.find(c.says), std::string::npos) << run.output;
    EXPECT_EQ(fs::exists(db), c.creates);
  }
}

TEST(CommandLine, TheStandInShopsDatabaseIsReadableByItsOwnerOnly) {
  testing_support::TempDir dir;
  platform::ServerProcess shop;
  ASSERT_TRUE(
      shop.Start(CORVEX_DEVSHOP_BIN, {"--db", dir.File("devshop.db"), "--listen", "127.0.0.1:0"}))
      << shop.failure();
  struct stat st {};
  ASSERT_EQ(::stat(dir.File("devshop.db").c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0600u);
}
