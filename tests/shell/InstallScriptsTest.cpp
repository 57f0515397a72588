// scripts/install-deps and scripts/install-desktop as a user without the right tools or rights
// meets them: each run on a PATH of stand-ins (and the few real tools the script needs), so that
// what is installed or allowed on the test machine does not matter.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "support/AppProcess.h"
#include "support/TempDir.h"

namespace fs = std::filesystem;

namespace {

// A folder for PATH holding links to these real tools.
void LinkTools(const testing_support::TempDir& dir, const std::string& bin,
               std::initializer_list<const char*> tools) {
  fs::create_directories(dir.File(bin));
  for (const char* tool : tools)
    for (const char* from : {"/usr/bin/", "/bin/"})
      if (fs::exists(std::string(from) + tool)) {
        fs::create_symlink(std::string(from) + tool, dir.File(bin + "/" + tool));
        break;
      }
}

std::string Read(const std::string& path) {
  std::ifstream in(path);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

struct SudoCase {
  const char* name;
  const char* sudo;  // the stand-in sudo's body; null: there is none
  bool installs;     // apt-get runs (through sudo -n)
};

}  // namespace

TEST(InstallDeps, ANonRootUserGetsTheRootLineUnlessSudoLetsItInWithoutAPrompt) {
  const SudoCase cases[] = {
      {"no sudo", nullptr, false},
      // As sudo does for a user it asks a password of, or one not in the sudoers file.
      {"sudo that asks",
       "[ \"$1\" = -n ] && { echo 'sudo: a password is required' >&2; exit 1; }\n"
       "echo prompted >>\"$LOG\"; exit 1\n",
       false},
      {"sudo that lets in", "[ \"$1\" = -n ] && shift; \"$@\"\n", true},
  };
  for (const SudoCase& c : cases) {
    SCOPED_TRACE(c.name);
    testing_support::TempDir dir;
    LinkTools(dir, "bin", {"grep"});
    // Not root, and no package installed.
    dir.Executable("bin/id", "echo 1000\n");
    dir.Executable("bin/dpkg-query", "exit 1\n");
    dir.Executable("bin/apt-get", "echo \"apt-get $*\" >>\"$LOG\"\n");
    if (c.sudo) dir.Executable("bin/sudo", std::string("#!/bin/bash\n") + c.sudo);
    auto run = testing_support::RunProgram(
        {"/usr/bin/env", "PATH=" + dir.File("bin"), "LOG=" + dir.File("log"), "/bin/bash",
         std::string(CORVEX_SOURCE_DIR) + "/scripts/install-deps"},
        30);
    const std::string log = Read(dir.File("log"));
    EXPECT_EQ(log.find("prompted"), std::string::npos) << "sudo was let ask for a password";
    if (c.installs) {
      EXPECT_EQ(run.exitCode, 0) << run.output;
      EXPECT_NE(log.find("apt-get install -y -q --no-install-recommends build-essential"),
                std::string::npos)
          << log;
    } else {
      EXPECT_EQ(run.exitCode, 1) << run.output;
      EXPECT_NE(run.output.find("apt-get update && apt-get install -y --no-install-recommends "
                                "build-essential"),
                std::string::npos)
          << run.output;
      EXPECT_EQ(log.find("apt-get"), std::string::npos) << log;
    }
  }
}

TEST(InstallDesktop, FailsWithAMessageUnlessTheLinkTypeIsRegistered) {
  struct Case {
    const char* name;
    const char* xdgMime;  // the stand-in's body; null: none; "real": the system's xdg-mime
    int exitCode;
  } const cases[] = {
      {"no xdg-utils", nullptr, 1},
      {"xdg-mime that writes nothing", "exit 0\n", 1},
      {"xdg-utils", "real", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    if (c.xdgMime && std::string(c.xdgMime) == "real" && !fs::exists("/usr/bin/xdg-mime"))
      GTEST_SKIP() << "xdg-utils is not installed (scripts/install-deps installs it)";
    // A checkout of its own: the script registers the corvex beside it.
    testing_support::TempDir dir;
    fs::create_directories(dir.File("repo/scripts"));
    fs::create_directories(dir.File("repo/build/src"));
    fs::create_symlink(fs::path(CORVEX_SOURCE_DIR) / "scripts/install-desktop",
                       dir.File("repo/scripts/install-desktop"));
    fs::create_symlink(fs::path(CORVEX_SOURCE_DIR) / "config", dir.File("repo/config"));
    fs::create_symlink(CORVEX_APP_BIN, dir.File("repo/build/src/corvex"));
    std::string path = dir.File("bin");
    LinkTools(dir, "bin", {"dirname", "mkdir", "sed"});
    if (c.xdgMime && std::string(c.xdgMime) == "real")
      path = "/usr/bin:/bin";
    else if (c.xdgMime)
      dir.Executable("bin/xdg-mime", std::string("#!/bin/bash\n") + c.xdgMime);
    auto run = testing_support::RunProgram(
        {"/usr/bin/env", "PATH=" + path, "HOME=" + dir.File("home"),
         "XDG_DATA_HOME=" + dir.File("home/data"), "XDG_CONFIG_HOME=" + dir.File("home/config"),
         "XDG_DATA_DIRS=" + dir.File("none"), "XDG_CONFIG_DIRS=" + dir.File("none"), "/bin/bash",
         dir.File("repo/scripts/install-desktop")},
        60);
    EXPECT_EQ(run.exitCode, c.exitCode) << run.output;
    EXPECT_TRUE(fs::exists(dir.File("home/data/applications/corvex.desktop")));
    if (c.exitCode == 0) {
      EXPECT_NE(run.output.find("vantuapp:// links now open"), std::string::npos) << run.output;
      EXPECT_NE(Read(dir.File("home/config/mimeapps.list"))
                    .find("x-scheme-handler/vantuapp=corvex.desktop"),
                std::string::npos);
    } else {
      EXPECT_NE(run.output.find("not registered"), std::string::npos) << run.output;
    }
  }
}
