// The stack game headless: a full staked-target match (15 slabs at stake 10, played by the
// careful player of stack_policy.h) with its wall time and the process's peak resident
// memory, and the local save file written and read back.
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <filesystem>

#include "games/stack/kit/PlayerDataHandler.h"
#include "platform/DataFolder.h"
#include "stack_policy.h"

namespace {

void BM_StackMatchToTheWin(benchmark::State& state) {
  engine::LogSinks::SetStderr(false);
  double gameSeconds = 0;
  uint32_t seed = 0;
  for (auto _ : state) {
    stack_bench::MatchResult r = stack_bench::PlayMatch(10, 0.015, seed++);
    if (!r.won) {
      state.SkipWithError("the careful player lost");
      break;
    }
    gameSeconds += r.seconds;
  }
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  state.counters["peak_rss_MiB"] = static_cast<double>(usage.ru_maxrss) / 1024;  // KiB
  state.counters["game_s"] = benchmark::Counter(gameSeconds, benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_StackMatchToTheWin)->Unit(benchmark::kMillisecond);

// A save record as a player leaves it after a while: a few skins bought.
stack::PlayerDataHandler& Handler() {
  static const std::string dir = [] {
    auto d = std::filesystem::temp_directory_path() / ("corvex-bench-" + std::to_string(getpid()));
    std::filesystem::create_directories(d);
    return d.string();
  }();
  platform::SetPersistentDataPath(dir);
  stack::PlayerDataHandler& h = stack::PlayerDataHandler::Instance();
  h.data.highScore = 120;
  h.data.cash = 57.5f;
  h.data.unlockedSkinItems = {1, 2, 3};
  h.data.selectedSkinID = 2;
  return h;
}

void BM_SaveFileWrite(benchmark::State& state) {
  stack::PlayerDataHandler& h = Handler();
  for (auto _ : state) h.SaveData();
}
BENCHMARK(BM_SaveFileWrite)->Unit(benchmark::kMicrosecond);

void BM_SaveFileRead(benchmark::State& state) {
  stack::PlayerDataHandler& h = Handler();
  h.SaveData();
  for (auto _ : state) {
    h.Create();
    benchmark::DoNotOptimize(h.data.highScore);
  }
}
BENCHMARK(BM_SaveFileRead)->Unit(benchmark::kMicrosecond);

void BM_SaveRecordSerializeAndParse(benchmark::State& state) {
  stack::PlayerData d = Handler().data;
  for (auto _ : state) {
    stack::PlayerData back;
    std::string error;
    benchmark::DoNotOptimize(stack::PlayerData::Deserialize(d.Serialize(), back, error));
  }
}
BENCHMARK(BM_SaveRecordSerializeAndParse)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
