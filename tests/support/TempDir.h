#pragma once
// A fresh folder for one test, removed afterwards.

#include <filesystem>
#include <string>

namespace testing_support {

class TempDir {
 public:
  TempDir();
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;
  const std::filesystem::path& path() const { return path_; }
  std::string File(const std::string& name) const { return (path_ / name).string(); }
  /// Writes text to the file name here (its folders made), executable (mode 0755); its path.
  std::string Executable(const std::string& name, const std::string& text) const;

 private:
  std::filesystem::path path_;
};

}  // namespace testing_support
