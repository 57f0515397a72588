// corvex: the game app. See README.md for the command line.
#include <charconv>
#include <cmath>
#include <cstring>
#include <iostream>
#include <memory>
#include <string>

#include "engine/Runtime.h"
#include "platform/DeepLinks.h"
#include "platform/Settings.h"
#include "platform/net/RemoteClient.h"
#include "scenes/AppScenes.h"
#include "shell/AppSetup.h"
#include "shell/EmbeddedServer.h"
#include "shell/HeadlessDriver.h"
#include "shell/SignOut.h"
#include "shell/desktop/DesktopApp.h"

namespace {

const char* kUsage =
    "usage: corvex [--data DIR] [--seed N] [--scene NAME] [--seconds S]\n"
    "       corvex [--data DIR] [--seed N] [--scene NAME] --screenshot FILE [--script FILE] "
    "[--frames N]\n"
    "       corvex [--data DIR] [--seed N] [--scene NAME] --headless [--script FILE | --seconds "
    "S]\n"
    "       corvex [--data DIR] --deep-link URL   (or the bare vantuapp:// URL)\n"
    "       corvex --version\n"
    "  --data DIR         the app's data folder (default $XDG_DATA_HOME/corvex)\n"
    "  --seed N           seed of the run's random source\n"
    "  --scene NAME       start in this scene instead of the first one\n"
    "  --seconds S        stop after S seconds\n"
    "  --screenshot FILE  write a PNG of frame N (default 1) and exit; needs no display\n"
    "  --frames N         the frame that --screenshot writes\n"
    "  --headless         run without a window on the virtual clock\n"
    "  --script FILE      with --headless: run a script and exit with its result; with\n"
    "                     --screenshot: run it first, then write frame N after it\n"
    "  --deep-link URL    hand a vantuapp:// link to the app running on the data folder, or\n"
    "                     start the app with it\n";

// Succeeds only when the number takes up the whole argument: "12x" stops at the x and fails, as do
// an empty string and a value out of T's range. After a failure out may already hold the leading
// number, so callers must not use it.
template <class T>
bool ParseWhole(const char* v, T& out) {
  auto [p, ec] = std::from_chars(v, v + std::strlen(v), out);
  return ec == std::errc() && !*p;
}

// Returns the exit code for a wrong command line, so that main can print and leave in one
// statement.
int Fail(const std::string& message) {
  std::cerr << "corvex: " << message << "\n" << kUsage;
  return 2;
}

}  // namespace

// Reads the options, checks how they combine, and offers a deep link to an app already running
// before it starts anything itself. Then come the runtime, the app's setup, the window (unless
// headless) and the server, and the chosen driver runs the scene. The exit code is 2 for bad
// options or settings, 1 when no window opens, and otherwise the run's own, or 0 when there was
// nothing to run.
int main(int argc, char** argv) {
  shell::AppOptions app;
  app.dataDir = shell::DefaultDataDir();
  shell::HeadlessOptions headless;
  shell::DesktopOptions desktop;
  bool headlessMode = false, framesGiven = false;
  std::string scene = scenes::kFirstScene;
  std::string deepLink;
  for (int i = 1; i < argc; ++i) {
    std::string arg = argv[i];
    // Steps i past the value, so the loop does not read it as an option. A lambda cannot return
    // from main, hence the exit when the value is missing.
    auto value = [&](const char* name) -> const char* {
      if (i + 1 >= argc) {
        std::cerr << "corvex: " << name << " needs a value\n" << kUsage;
        std::exit(2);
      }
      return argv[++i];
    };
    if (arg == "--data") {
      app.dataDir = value("--data");
    } else if (arg == "--seed") {
      const char* v = value("--seed");
      std::uint32_t seed = 0;
      // Parsed as unsigned 32 bits, so "-1" and "4294967296" are both refused.
      if (!ParseWhole(v, seed))
        return Fail(std::string("--seed takes a whole number, not '") + v + "'");
      app.seed = seed;
    } else if (arg == "--scene") {
      scene = value("--scene");
    } else if (arg == "--headless") {
      headlessMode = true;
    } else if (arg == "--script") {
      headless.scriptPath = value("--script");
    } else if (arg == "--seconds") {
      const char* v = value("--seconds");
      double seconds = 0;
      // from_chars also accepts "inf" and "nan" for a double, so a successful parse alone does not
      // give a usable duration.
      if (!ParseWhole(v, seconds) || !std::isfinite(seconds) || seconds <= 0)
        return Fail(std::string("--seconds takes a number of seconds above 0, not '") + v + "'");
      // Set for both modes, because --headless may still follow on the command line.
      headless.seconds = desktop.seconds = seconds;
    } else if (arg == "--screenshot") {
      desktop.screenshotPath = value("--screenshot");
    } else if (arg == "--frames") {
      const char* v = value("--frames");
      if (!ParseWhole(v, desktop.frames) || desktop.frames < 1)
        return Fail(std::string("--frames takes a whole number above 0, not '") + v + "'");
      framesGiven = true;
    } else if (arg == "--deep-link") {
      deepLink = value("--deep-link");
    } else if (arg.rfind("vantuapp:", 0) == 0) {
      deepLink = arg;  // as a desktop entry's %u hands it over
    } else if (arg == "--help" || arg == "-h") {
      std::cout << kUsage;
      return 0;
    } else if (arg == "--version") {
      std::cout << "corvex " << CORVEX_VERSION << "\n";
      return 0;
    } else {
      return Fail("unknown option '" + arg + "'");
    }
  }
  // Combinations are checked after the loop, so that the order of the options does not matter.
  if (headlessMode && !desktop.screenshotPath.empty())
    return Fail("--screenshot draws a window's frame; drop --headless");
  if (!headlessMode && !headless.scriptPath.empty() && desktop.screenshotPath.empty())
    return Fail("--script runs with --headless or --screenshot");
  desktop.scriptPath = headless.scriptPath;
  if (framesGiven && desktop.screenshotPath.empty()) return Fail("--frames goes with --screenshot");

  if (!deepLink.empty()) {
    std::string why;
    // Done before the listener below exists, so this process cannot answer its own offer. The
    // reason for a failure is not printed, since having no app to send to is the usual case on a
    // first start.
    if (platform::DeepLinks::SendToRunningApp(app.dataDir, deepLink, why)) return 0;
    platform::DeepLinks::SetPending(deepLink);  // no app is running: this one takes the link
  }

  engine::Runtime runtime;
  try {
    shell::SetUpApp(app);
  } catch (const platform::SettingsError& e) {
    std::cerr << "corvex: " << e.what() << "\n";
    return 2;
  }
  platform::DeepLinks::Listener deepLinks(app.dataDir);
  // Checked before the window and the server, so a mistyped name ends the run without opening
  // either.
  if (!runtime.HasScene(scene)) return Fail("no scene named '" + scene + "'");
  // The window first: without a display nothing else is started.
  std::unique_ptr<shell::DesktopApp> window;
  // A headless run leaves window null, and the code below relies on that to tell the modes apart.
  if (!headlessMode && !(window = shell::OpenDesktop(desktop, std::cerr))) return 1;
  // Declared after the runtime so the server stops before the app's last log lines go.
  shell::EmbeddedServer server;
  // A window shows the player why nothing can work; a headless run has its error line.
  if (!server.StartIfNeeded(platform::AppSettings(), app.dataDir, app.seed) && window) {
    scenes::SetStartProblem(server.problem());
    scene = scenes::kStartProblemScene;
  }
  platform::SetServiceInUse(server.inUse());
  // Copied only now because the scene may have been replaced just above.
  headless.scene = scene;
  // The window can be dereferenced here: a run that is not headless has already returned if it did
  // not open. The code is kept in a variable so that signing out can follow the run.
  const int code = headlessMode ? shell::RunHeadless(headless, std::cout)
                                : shell::RunDesktop(*window, desktop, scene, std::cout, std::cerr);
  // One live session per account: the run's ends with it (the server is still up here).
  shell::SignOut(runtime);
  return code;
}
