// corvex-verify: a verifier worker. It replays the match logs the server writes to its standard
// input and answers each verdict on its standard output (replay/VerifyProtocol.h), until its
// input ends. Started and fed by corvex-server; not meant to be run by hand.
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

#include "engine/Log.h"
#include "platform/DataFolder.h"
#include "shell/VerifyWorker.h"

int main() {
  engine::LogSinks::SetStderr(false);
  // A game that keeps local files writes them in a folder of this worker's own.
  std::string folder = (std::filesystem::temp_directory_path() / "corvex-verify-XXXXXX").string();
  if (!::mkdtemp(folder.data())) return 1;
  platform::SetPersistentDataPath(folder);
  const int code = shell::ServeVerifications(STDIN_FILENO, STDOUT_FILENO);
  std::error_code ignored;
  std::filesystem::remove_all(folder, ignored);
  return code;
}
