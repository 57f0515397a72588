/*
 * Creates a uniquely named folder under the system's temp directory and deletes it with its
 * contents on destruction.
 */
#include "support/TempDir.h"

#include <stdlib.h>

#include <fstream>
#include <stdexcept>

namespace testing_support {

TempDir::TempDir() {
  std::string pattern = (std::filesystem::temp_directory_path() / "corvex-test-XXXXXX").string();
  // mkdtemp replaces the X's in place, so pattern is the real path only afterwards.
  if (!mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
  path_ = pattern;
}

TempDir::~TempDir() {
  // With ec, a failed removal does not throw from the destructor, which would terminate.
  std::error_code ec;
  std::filesystem::remove_all(path_, ec);
}

std::string TempDir::Executable(const std::string& name, const std::string& text) const {
  const std::filesystem::path file = path_ / name;
  std::filesystem::create_directories(file.parent_path());
  // The temporary stream closes at the semicolon, flushing the text before the path is returned.
  std::ofstream(file) << text;
  std::filesystem::permissions(
      file, std::filesystem::perms::owner_all | std::filesystem::perms::group_read |
                std::filesystem::perms::group_exec | std::filesystem::perms::others_read |
                std::filesystem::perms::others_exec);
  return file.string();
}

}  // namespace testing_support
