// A full staked tower match simulated headless at 60 frames per second: the "F1" scene with its
// physics, twelve cubes dropped by a careful player (each within 0.05 of the tower's centre),
// the 2 s confirmation and the win. Reports the wall time per match, the game time it covers,
// how many times faster than real time it runs and the peak resident memory of the process.
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include "support/TowerPlay.h"
#include "engine/Log.h"
#include "engine/Runtime.h"
#include "engine/SceneManager.h"
#include "games/tower/Winmanager.h"
#include "scenes/OverlayCanvas.h"
#include "scenes/TowerScenes.h"

namespace {

// Plays one match in a fresh runtime (no hub: the manager keeps its untuned values).
tower_bench::MatchResult PlayMatch(unsigned seed) {
  engine::Runtime rt;
  engine::SceneManager::RegisterScene("F1", [] {
    scenes::BuildOverlayCanvas();
    scenes::BuildTowerScene(scenes::TowerSceneKind::F1);
  });
  rt.LoadSceneNow("F1");
  shell::SceneDriver driver(rt, 60);
  driver.Frames(1);
  auto* m = engine::Object::FindObjectOfType<tower::Winmanager>();
  std::mt19937 rng(seed);
  return tower_bench::PlayTower(driver, m, 0.05f, rng);
}

void BM_StakedTowerMatch(benchmark::State& state) {
  engine::LogSinks::SetStderr(false);
  double gameSeconds = 0;
  for (auto _ : state) {
    // The same aims every time, so every iteration plays the same winning match.
    tower_bench::MatchResult r = PlayMatch(1);
    if (!r.won) {
      state.SkipWithError("the careful match was not won");
      break;
    }
    gameSeconds += r.seconds;
  }
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  state.counters["peak_rss_MiB"] =
      static_cast<double>(usage.ru_maxrss) / 1024;  // ru_maxrss is in KiB
  state.counters["game_s_per_match"] = gameSeconds / static_cast<double>(state.iterations());
  state.counters["x_realtime"] = benchmark::Counter(gameSeconds, benchmark::Counter::kIsRate);
}
BENCHMARK(BM_StakedTowerMatch)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
