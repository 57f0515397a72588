// scripts/test on a checkout of stand-ins: its install, build and ctest steps are stubs that pass
// or fail as each case says, so what is checked is the script's own course: both halves and the
// browser test always run and are reported, the exit status says whether both passed, and a disk
// too small for the two build trees stops it before anything starts.

#include <gtest/gtest.h>

#include <filesystem>

#include "support/AppProcess.h"
#include "support/TempDir.h"

namespace fs = std::filesystem;

TEST(TestScript, RunsAndReportsBothHalvesAndChecksTheDiskFirst) {
  struct Case {
    const char* name;
    const char* failing;  // the stubs that fail: "build:KIND" or "tests:KIND"
    const char* freeMib;
    int exitCode;
    std::vector<const char*> said;
  } const cases[] = {
      {"both pass", "", "100000", 0, {"test: release: passed", "test: sanitize: passed"}},
      {"release tests fail",
       "tests:release",
       "100000",
       1,
       {"== sanitize tests", "test: release: tests failed", "test: sanitize: passed"}},
      {"release build fails",
       "build:release",
       "100000",
       1,
       {"== sanitize tests", "test: release: the build failed", "test: sanitize: passed"}},
      {"sanitize tests fail",
       "tests:sanitize",
       "100000",
       1,
       {"test: release: passed", "test: sanitize: tests failed"}},
      {"disk short", "", "2000", 1, {"GB more free disk space", "2.0 GB is free"}},
      {"browser test fails",
       "browser",
       "100000",
       1,
       {"test: release: passed", "test: sanitize: passed", "test: browser: failed"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    testing_support::TempDir dir;
    fs::create_directories(dir.File("repo/scripts"));
    fs::create_symlink(fs::path(CORVEX_SOURCE_DIR) / "scripts/test", dir.File("repo/scripts/test"));
    dir.Executable("repo/scripts/install-deps", "#!/bin/bash\nexit 0\n");
    dir.Executable("repo/scripts/build",
                   "#!/bin/bash\necho \"built $1\" >>\"$LOG\"\n"
                   "[[ \" $FAILING \" != *\" build:$1 \"* ]]\n");
    dir.Executable(
        "repo/scripts/test-browser",
        "#!/bin/bash\necho 'test-browser: ran'\n[[ \" $FAILING \" != *\" browser \"* ]]\n");
    dir.Executable(
        "bin/ctest",
        "#!/bin/bash\nkind=release; [[ \"$*\" == *build-sanitize* ]] && kind=sanitize\n"
        "echo \"tested $kind\" >>\"$LOG\"\n[[ \" $FAILING \" != *\" tests:$kind \"* ]]\n");
    dir.Executable("bin/df", std::string("#!/bin/bash\necho 'Filesystem 1M-blocks Used Available'\n"
                                         "echo \"/dev/x 999999 1 ") +
                                 c.freeMib + "\"\n");
    auto run = testing_support::RunProgram(
        {"/usr/bin/env", "PATH=" + dir.File("bin") + ":/usr/bin:/bin", "LOG=" + dir.File("log"),
         std::string("FAILING=") + c.failing, "/bin/bash", dir.File("repo/scripts/test")},
        60);
    EXPECT_EQ(run.exitCode, c.exitCode) << run.output;
    for (const char* line : c.said) EXPECT_NE(run.output.find(line), std::string::npos) << line;
    if (std::string(c.name) == "disk short") {
      EXPECT_FALSE(fs::exists(dir.File("log"))) << "it built before saying the disk is short";
    }
  }
}
