// A full 60-second staked dunk match, simulated headless at 60 frames per second: the "Dunk"
// scene with its physics on a seed whose layout the aiming player wins, its five throws (each
// followed by the wait until the ball rests), the win, then the rest of the minute. Reports the
// wall time per match and the peak resident memory of the process.
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include "engine/Component.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/Runtime.h"
#include "engine/SceneManager.h"
#include "match/DunkMatch.h"
#include "scenes/DunkScenes.h"
#include "scenes/OverlayCanvas.h"
#include "shell/SceneDriver.h"
#include "support/DunkAim.h"

namespace {

// The match manager: counts the wins it is told of and books nothing.
class CountingMatch : public engine::Component, public match::DunkMatch {
 public:
  int wins = 0;
  void Win() override { ++wins; }
  void GameOver() override {}
};

constexpr double kMatchSeconds = 60;
constexpr int kGoals = 5;
constexpr std::uint32_t kSeed = 2;  // a layout the aiming player scores throughout

// Plays one match in a fresh runtime; answers the wins the manager was told of.
int PlayMatch() {
  engine::Runtime rt;
  CountingMatch* manager = nullptr;
  engine::SceneManager::RegisterScene("Dunk", [&manager] {
    scenes::BuildOverlayCanvas();
    scenes::BuildDunkScene(scenes::DunkSceneKind::Dunk,
                           [&manager](engine::GameObject* o, const scenes::DunkSceneParts&) {
                             return manager = o->AddComponent<CountingMatch>();
                           });
  });
  engine::Random::InitState(kSeed);
  rt.LoadSceneNow("Dunk");
  shell::SceneDriver driver(rt, 60);
  driver.Frames(1);
  std::mt19937 hand(7);
  for (int i = 0; i < kGoals; ++i) testing_support::ThrowAtNext(driver, {}, hand);
  driver.Wait(kMatchSeconds - rt.clock().unscaledTime);
  return manager ? manager->wins : 0;
}

void BM_SixtySecondDunkMatch(benchmark::State& state) {
  engine::LogSinks::SetStderr(false);
  for (auto _ : state) {
    if (PlayMatch() != 1) {
      state.SkipWithError("the scripted match was not won");
      break;
    }
  }
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  state.counters["peak_rss_MiB"] =
      static_cast<double>(usage.ru_maxrss) / 1024;  // ru_maxrss is in KiB
  state.counters["x_realtime"] = benchmark::Counter(
      kMatchSeconds * static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_SixtySecondDunkMatch)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
