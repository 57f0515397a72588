#pragma once
// Runs the real corvex binary headless on a script, as a second app on this machine would.

#include <string>

namespace testing_support {

struct AppRun {
  int exitCode = -1;
  std::string output;  // standard output and error together
};

/// Runs `corvex --data DATA --seed SEED --headless --script FILE` and waits for it. The data
/// folder is given a corvex.toml that points the app at serviceUrl, followed by settingsLines.
AppRun RunAppScript(const std::string& dataDir, const std::string& serviceUrl,
                    const std::string& scriptPath, unsigned seed = 5,
                    const std::string& settingsLines = "");

}  // namespace testing_support
