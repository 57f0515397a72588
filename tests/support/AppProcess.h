#pragma once
// Runs the real corvex binary headless on a script, as a second app on this machine would.

#include <string>
#include <vector>

namespace testing_support {

struct AppRun {
  int exitCode = -1;   // -1 when it did not exit by itself in time (it was killed)
  std::string output;  // standard output and error together
};

/// Runs a program (argv[0] a path or a name on PATH; no shell) and waits for it, at most
/// timeoutSeconds before it is killed. Extra environment entries ("NAME=value") are added.
AppRun RunProgram(const std::vector<std::string>& argv, double timeoutSeconds = 120,
                  const std::vector<std::string>& environment = {});
/// RunProgram of the corvex binary with these arguments.
AppRun RunApp(const std::vector<std::string>& args, double timeoutSeconds = 120,
              const std::vector<std::string>& environment = {});

/// Runs `corvex --data DATA --seed SEED --headless --script FILE` and waits for it. The data
/// folder is given a corvex.toml that points the app at serviceUrl, followed by settingsLines.
AppRun RunAppScript(const std::string& dataDir, const std::string& serviceUrl,
                    const std::string& scriptPath, unsigned seed = 5,
                    const std::string& settingsLines = "");

}  // namespace testing_support
