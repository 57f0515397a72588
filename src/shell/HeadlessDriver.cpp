/*
 * Runs the app without a window, either through a script to its exit code or in real time until a
 * signal, a quit or the time limit. The script is read in full before the first scene loads, so an
 * unreadable one ends the run with nothing loaded.
 */
#include "shell/HeadlessDriver.h"

#include <chrono>
#include <csignal>
#include <ostream>
#include <thread>

#include "engine/Runtime.h"
#include "scenes/AppScenes.h"
#include "shell/ScriptRunner.h"

namespace shell {
namespace {

// A signal handler may safely write this type; the loop looks at it once a frame.
volatile std::sig_atomic_t gInterrupted = 0;
void OnInterrupt(int) {
  gInterrupted = 1;
}

}  // namespace

int RunHeadless(const HeadlessOptions& options, std::ostream& out) {
  engine::Runtime& rt = *engine::Runtime::Current();
  SceneDriver driver(rt);
  driver.KeepMatchesToWallClock();

  std::vector<ScriptCommand> commands;
  if (!options.scriptPath.empty() && !ReadScript(options.scriptPath, commands, out)) return 2;

  rt.LoadSceneNow(options.scene.empty() ? scenes::kFirstScene : options.scene);
  if (!options.scriptPath.empty()) return RunScriptFile(options.scriptPath, commands, driver, out);

  out << "Corvex is running headless on scene " << rt.activeScene()
      << " (no window); press Ctrl+C to stop" << std::endl;
  std::signal(SIGINT, OnInterrupt);
  std::signal(SIGTERM, OnInterrupt);
  using clock = std::chrono::steady_clock;
  auto frame = std::chrono::duration<double>(driver.frameTime());
  auto next = clock::now();
  while (!gInterrupted && !rt.ReadyToQuit()) {
    if (options.seconds > 0 && rt.clock().unscaledTime >= options.seconds) break;
    rt.Step(driver.frameTime());
    // The deadline advances from the previous deadline, not from now, so small delays do not add
    // up. After a slow frame the sleeps return at once until the loop has caught up.
    next += std::chrono::duration_cast<clock::duration>(frame);
    std::this_thread::sleep_until(next);
  }
  return 0;
}

}  // namespace shell
