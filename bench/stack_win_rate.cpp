// Win rates of the staked stack game per stake and speed-tuning row, for three players, printed
// as a table. Each match is the stack scene with the paid scene's target, the stake's tuning and
// the slab entries dealt from its own seed (stack_policy.h):
// - careful person (testing_support::PlayStackAsAPerson): sees the slab's position and speed
//   only, commits to each tap 0.2 s ahead and lands it within a normal spread of 20 ms;
// - sloppy person: the same with a spread of 70 ms;
// - bot: knows each slab's speed and taps within 15 ms of the centred moment (uniformly): what a
//   program could reach.
// Every rate is measured to a bounded error (WinRate.h) and printed with its 95 % interval.
//
//   build/bench/bench_stack_win_rate [--halfwidth P] [--min N] [--max N]
#include <cstdio>
#include <cstdlib>

#include "WinRate.h"
#include "stack_policy.h"

namespace {

struct Row {
  const char* name;
  stack_bench::Tuning tuning;
};

// Every band of the net result, every server value the tuning acts on, and both markers.
const Row kRows[] = {
    {"having 0, warcheck 0", {0, 0, 0}},       {"having 0, warcheck 100", {0, 100, 0}},
    {"having 100, warcheck 100", {100, 100, 0}}, {"having 250, warcheck 100", {250, 100, 0}},
    {"having 250, warcheck 200", {250, 200, 0}}, {"having 250, warcheck 300", {250, 300, 0}},
    {"marker -1", {0, 100, -1}},                 {"marker -2", {0, 100, -2}},
};
const int32_t kStakes[] = {10, 20, 50, 100, 200, 500};

}  // namespace

int main(int argc, char** argv) {
  engine::LogSinks::SetStderr(false);
  const fairness::Precision precision = fairness::Precision::FromArgs(argc, argv);
  const testing_support::TapSkill careful{0.2, 0.02}, sloppy{0.2, 0.07};
  struct Player {
    const char* name;
    double botError;
    const testing_support::TapSkill* person;
    uint32_t seeds;  // each player meets its own matches
  };
  const Player players[] = {{"careful person", 0, &careful, 0},
                            {"sloppy person", 0, &sloppy, 100000},
                            {"bot", 0.015, nullptr, 200000}};
  std::printf("Stack, target %d; win %% [95%% interval] n=matches; bot = what a program could "
              "reach\n",
              scenes::kStackWinscore);
  std::printf("| tuning row | player |");
  for (int32_t stake : kStakes) std::printf(" %d |", stake);
  std::printf("\n|---|---|");
  for (std::size_t i = 0; i < std::size(kStakes); ++i) std::printf("---|");
  std::printf("\n");
  for (const Row& row : kRows) {
    for (const Player& p : players) {
      std::printf("| %s | %s |", row.name, p.name);
      for (int32_t stake : kStakes) {
        const fairness::Rate rate = fairness::Measure(precision, [&](int i) {
          return stack_bench::PlayMatch(stake, p.botError, p.seeds + static_cast<uint32_t>(i),
                                        row.tuning, p.person)
              .won;
        });
        std::printf(" %s |", rate.Show().c_str());
      }
      std::printf("\n");
      std::fflush(stdout);
    }
  }
  return 0;
}
