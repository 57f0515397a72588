// Win rates of the staked stack game: for each stake, many seeded matches played by a careful
// player (taps within 15 ms of the moment the slab is centred), a middling one (40 ms) and a
// careless one (80 ms), printed as a table. Run: build/bench/bench_stack_win_rate [matches per
// cell]
#include <cstdio>
#include <cstdlib>

#include "stack_policy.h"

int main(int argc, char** argv) {
  engine::LogSinks::SetStderr(false);
  const int matches = argc > 1 ? std::max(1, std::atoi(argv[1])) : 200;
  const double errors[] = {0.015, 0.040, 0.080};
  std::printf("Stack, target %d, having %d, warcheck %d, %d seeded matches per cell\n",
              scenes::kStackWinscore, stack_bench::kHaving, stack_bench::kWarcheck, matches);
  std::printf("%6s %12s %12s %12s   (win rate by tap error)\n", "stake", "+-15 ms", "+-40 ms",
              "+-80 ms");
  for (int32_t stake : {10, 20, 50, 100, 200, 500}) {
    double rate[3] = {0, 0, 0};
    for (int k = 0; k < 3; ++k) {
      int won = 0;
      for (int i = 0; i < matches; ++i)
        won += stack_bench::PlayMatch(stake, errors[k], static_cast<uint32_t>(i)).won ? 1 : 0;
      rate[k] = 100.0 * won / matches;
    }
    std::printf("%6d %11.1f%% %11.1f%% %11.1f%%\n", stake, rate[0], rate[1], rate[2]);
  }
  return 0;
}
