/*
 * Writes the app's settings file, runs the built binary through the shell until it ends, and
 * returns its output and exit code.
 */
#include "support/AppProcess.h"

#include <sys/wait.h>

#include <cstdio>
#include <fstream>

namespace testing_support {

AppRun RunAppScript(const std::string& dataDir, const std::string& serviceUrl,
                    const std::string& scriptPath, unsigned seed,
                    const std::string& settingsLines) {
  // The temporary stream closes with this statement, so the settings are complete before the app
  // starts.
  std::ofstream(dataDir + "/corvex.toml") << "service_url = \"" << serviceUrl << "\"\n"
                                          << settingsLines;
  // Every path here is one the test made or was built with.
  std::string command = std::string("'") + CORVEX_APP_BIN + "' --data '" + dataDir + "' --seed " +
                        std::to_string(seed) + " --headless --script '" + scriptPath + "' 2>&1";
  AppRun run;
  FILE* p = popen(command.c_str(), "r");
  if (!p) return run;
  char buf[512];
  while (size_t n = fread(buf, 1, sizeof buf, p)) run.output.append(buf, n);
  int rc = pclose(p);
  // Without a normal exit, exitCode keeps its initial -1.
  if (WIFEXITED(rc)) run.exitCode = WEXITSTATUS(rc);
  return run;
}

}  // namespace testing_support
