// corvex: the game app. See README.md for the command line.
#include <charconv>
#include <cstring>
#include <iostream>
#include <string>

#include "engine/Runtime.h"
#include "platform/Settings.h"
#include "shell/AppSetup.h"
#include "shell/EmbeddedServer.h"
#include "shell/HeadlessDriver.h"

namespace {

const char* kUsage =
    "usage: corvex [--data DIR] [--seed N] --headless [--script FILE | --seconds S]\n"
    "  --data DIR      the app's data folder (default $XDG_DATA_HOME/corvex)\n"
    "  --seed N        seed of the run's random source\n"
    "  --headless      run without a window on the virtual clock\n"
    "  --script FILE   run a headless script and exit with its result\n"
    "  --seconds S     without a script: stop after S seconds\n";

}  // namespace

int main(int argc, char** argv) {
  shell::AppOptions app;
  app.dataDir = shell::DefaultDataDir();
  shell::HeadlessOptions headless;
  for (int i = 1; i < argc; ++i) {
    std::string arg = argv[i];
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
      auto [p, ec] = std::from_chars(v, v + std::strlen(v), seed);
      if (ec != std::errc() || *p) {
        std::cerr << "corvex: --seed takes a whole number, not '" << v << "'\n";
        return 2;
      }
      app.seed = seed;
    } else if (arg == "--headless") {
      // the only front end so far
    } else if (arg == "--script") {
      headless.scriptPath = value("--script");
    } else if (arg == "--seconds") {
      headless.seconds = std::atof(value("--seconds"));
    } else if (arg == "--help" || arg == "-h") {
      std::cout << kUsage;
      return 0;
    } else {
      std::cerr << "corvex: unknown option '" << arg << "'\n" << kUsage;
      return 2;
    }
  }
  engine::Runtime runtime;
  shell::SetUpApp(app);
  // Declared after the runtime so the server stops before the app's last log lines go.
  shell::EmbeddedServer server;
  server.StartIfNeeded(platform::AppSettings(), app.dataDir);
  return shell::RunHeadless(headless, std::cout);
}
