// Win rates of the staked tower game per stake and start-up tuning row, for three players. Each
// match is the real "F1" scene with its physics, on the app's hub (an in-memory remote-data
// double), dealt from its own match seed:
// - careful person (testing_support::PlayTowerAsAPerson): sees the trolley's position and speed
//   only, commits to each tap 0.2 s ahead and lands it within a normal spread of 20 ms;
// - sloppy person: the same with a spread of 70 ms;
// - bot: taps in the frame whose trolley position is nearest an aim drawn within 0.1 units of
//   the tower's centre (support/TowerPlay.h): what a program that knows the next frame could reach.
// Every rate is measured to a bounded error (WinRate.h) and printed with its 95 % interval.
//
//   bench_tower_tuning [--seed S] [--threshold V] [--halfwidth P] [--min N] [--max N]
//
// --threshold: a velocityThreshold to try instead of the scene's.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "WinRate.h"
#include "support/TowerPlay.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "games/tower/Winmanager.h"
#include "hub/Mainish.h"
#include "support/AppHarness.h"
#include "support/TapPlayers.h"

namespace {

struct Row {
  const char* name;
  int32_t having;
  int32_t warcheck;
  int32_t marker;  // ingametotalDget
  bool diamond;
};

// From the easiest start to the hardest: a new or losing player on a lenient server, a player a
// little ahead, one ahead past 200, the two strict server values with players far ahead, the
// diamond match and an account marker.
const Row kRows[] = {
    {"having 0, warcheck 0", 0, 0, 0, false},
    {"having 0, warcheck 114", 0, 114, 0, false},
    {"having 100, warcheck 114", 100, 114, 0, false},
    {"having 250, warcheck 114", 250, 114, 0, false},
    {"having 350, warcheck 200", 350, 200, 0, false},
    {"having 450, warcheck 300", 450, 300, 0, false},
    {"diamond, having 0, warcheck 114", 0, 114, 0, true},
    {"marker -1, having 0, warcheck 114", 0, 114, -1, false},
};
const int32_t kStakes[] = {10, 20, 50, 100, 200, 500};
const int32_t kPrizes[] = {17, 36, 90, 190, 400, 1000};

}  // namespace

int main(int argc, char** argv) {
  unsigned seed = 1;
  float threshold = -1;
  for (int i = 1; i + 1 < argc; ++i) {
    if (!std::strcmp(argv[i], "--seed")) seed = static_cast<unsigned>(std::atoi(argv[i + 1]));
    if (!std::strcmp(argv[i], "--threshold")) threshold = std::strtof(argv[i + 1], nullptr);
  }
  const fairness::Precision precision = fairness::Precision::FromArgs(argc, argv);
  engine::LogSinks::SetStderr(false);
  testing_support::AppHarness h;
  h.SignIn("09120000001", "secret-1");
  h.Load("Mainscen");
  h.Frames(3);
  hub::Mainish* hub = hub::Mainish::instance;
  if (!hub) {
    std::fprintf(stderr, "the hub did not open\n");
    return 1;
  }
  // Each match's seed is drawn from the run's source, as the app draws it until tickets carry it.
  engine::Random::InitState(seed);
  std::mt19937 rng(seed);
  const testing_support::TapSkill careful{0.2, 0.02}, sloppy{0.2, 0.07};
  struct Player {
    const char* name;
    std::function<bool(tower::Winmanager*)> play;
  };
  const Player players[] = {
      {"careful person",
       [&](tower::Winmanager* m) {
         return testing_support::PlayTowerAsAPerson(h.driver(), m, careful, rng);
       }},
      {"sloppy person",
       [&](tower::Winmanager* m) {
         return testing_support::PlayTowerAsAPerson(h.driver(), m, sloppy, rng);
       }},
      {"bot", [&](tower::Winmanager* m) {
         return tower_bench::PlayTower(h.driver(), m, 0.1f, rng).won;
       }}};

  std::printf("win %% [95%% interval] n=matches; bot = what a program that sees the next frame "
              "could reach\n");
  std::printf("| tuning row | player |");
  for (int32_t stake : kStakes) std::printf(" %d |", stake);
  std::printf("\n|---|---|");
  for (std::size_t i = 0; i < std::size(kStakes); ++i) std::printf("---|");
  std::printf("\n");
  for (const Row& row : kRows) {
    for (const Player& player : players) {
      std::printf("| %s | %s |", row.name, player.name);
      for (std::size_t s = 0; s < std::size(kStakes); ++s) {
        const fairness::Rate rate = fairness::Measure(precision, [&](int) {
          hub->gamestartcoin = kStakes[s];
          hub->gameprize = kPrizes[s];
          hub->ingametotalGwin = row.having;
          hub->ingametotalGloos = 0;
          hub->warcheck = row.warcheck;
          hub->ingametotalDget = row.marker;
          hub->TowerDgame = row.diamond;
          h.Load("F1", [threshold] {
            if (threshold < 0) return;
            // Not awake yet: found by its object's name.
            engine::Object::FindIncludingInactive("Winmanager")
                ->GetComponent<tower::Winmanager>()
                ->velocityThreshold = threshold;
          });
          h.Frames(1);
          return player.play(engine::Object::FindObjectOfType<tower::Winmanager>());
        });
        std::printf(" %s |", rate.Show().c_str());
      }
      std::printf("\n");
      std::fflush(stdout);
    }
  }
  return 0;
}
