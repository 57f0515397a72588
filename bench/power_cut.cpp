// Power cuts of the server's SQLite storage, many more than the test makes, for each durability:
// how many acknowledged writes a cut loses. With "full" the answer must be none; "normal" shows
// what it gives up (the writes since the log's last flush, which only a checkpoint makes).
// Usage: bench_power_cut [--benchmark_filter=full|normal]; CORVEX_POWER_CUTS sets the number of
// cuts per durability (default 1000).

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <random>

#include "support/PowerCutRun.h"

namespace {

void BM_PowerCut(benchmark::State& state, server::Durability durability) {
  const char* env = std::getenv("CORVEX_POWER_CUTS");
  const int cuts = env ? std::atoi(env) : 1000;
  std::mt19937_64 random(1);
  std::uniform_int_distribution<std::uint64_t> point(1, 4000);
  long acknowledged = 0, lost = 0, losingCuts = 0, unsound = 0;
  for (auto _ : state)
    for (int i = 0; i < cuts; ++i) {
      auto r = testing_support::RunPowerCut(durability, point(random), i % 2 == 1);
      acknowledged += r.acknowledged;
      lost += r.lost;
      losingCuts += r.lost > 0;
      unsound += r.cut && r.integrity != "ok";
    }
  state.counters["cuts"] = cuts;
  state.counters["acknowledged"] = static_cast<double>(acknowledged);
  state.counters["acknowledged_lost"] = static_cast<double>(lost);
  state.counters["cuts_losing_writes"] = static_cast<double>(losingCuts);
  state.counters["cuts_unsound_file"] = static_cast<double>(unsound);
}

}  // namespace

BENCHMARK_CAPTURE(BM_PowerCut, full, server::Durability::Full)
    ->Iterations(1)
    ->Unit(benchmark::kSecond);
BENCHMARK_CAPTURE(BM_PowerCut, normal, server::Durability::Normal)
    ->Iterations(1)
    ->Unit(benchmark::kSecond);
BENCHMARK_MAIN();
