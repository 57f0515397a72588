#pragma once
// The headless front end: runs the app on the virtual clock without a window.

#include <iosfwd>
#include <string>

namespace shell {

struct HeadlessOptions {
  /// Script to run; without one the app runs in real time until it quits or is interrupted.
  std::string scriptPath;
  /// Without a script: stop after this many seconds (0: no limit).
  double seconds = 0;
  /// The scene to start in ("": the app's first scene).
  std::string scene;
};

/// Runs the app (already set up by SetUpApp on the live runtime) from its start scene; answers
/// the process exit code: 0 when the script passed or the app quit, 1 when an assertion
/// failed, 2 when the script could not be read or parsed.
int RunHeadless(const HeadlessOptions& options, std::ostream& out);

}  // namespace shell
