/*
 * Keeps one process-wide folder path in a function-local static; reads fall back to a corvex
 * folder under the temporary directory while it is empty.
 */
#include "platform/DataFolder.h"

#include <filesystem>
#include <system_error>

namespace platform {
namespace {

std::string& Folder() {
  static std::string folder;
  return folder;
}

}  // namespace

std::string PersistentDataPath() {
  if (!Folder().empty()) return Folder();
  std::error_code ec;
  // The error_code overload reports failure through ec instead of throwing, so /tmp can stand in.
  std::filesystem::path tmp = std::filesystem::temp_directory_path(ec);
  return ((ec ? std::filesystem::path("/tmp") : tmp) / "corvex").string();
}

void SetPersistentDataPath(std::string path) {
  Folder() = std::move(path);
}

}  // namespace platform
