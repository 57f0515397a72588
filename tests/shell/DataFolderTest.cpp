/*
 * Checks the permission bits that SetUpApp leaves on the data folder: 0700 on one it creates,
 * unchanged on one that exists.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>

#include "engine/Runtime.h"
#include "shell/AppSetup.h"
#include "support/TempDir.h"

namespace {

unsigned ModeOf(const std::string& path) {
  struct stat st {};
  // 0 matches neither expected mode, so a missing folder fails the test.
  if (::stat(path.c_str(), &st) != 0) return 0;
  return st.st_mode & 0777;
}

}  // namespace

TEST(DataFolder, ANewFolderIsItsOwnersAloneAndAnExistingOneKeepsItsMode) {
  testing_support::TempDir dir;
  {
    engine::Runtime rt;
    shell::SetUpApp({dir.File("new/corvex"), 1});
    EXPECT_EQ(ModeOf(dir.File("new/corvex")), 0700u);
  }
  // The chmod below sets the exact mode, whatever the umask.
  std::filesystem::create_directory(dir.File("mine"));
  ::chmod(dir.File("mine").c_str(), 0750);
  engine::Runtime rt;
  shell::SetUpApp({dir.File("mine"), 1});
  EXPECT_EQ(ModeOf(dir.File("mine")), 0750u);
}
