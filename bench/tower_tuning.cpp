// Win rates of the staked tower game per stake and start-up tuning row, for a careful and a
// careless player. Each match is the real "F1" scene with its physics, on the app's hub (an
// in-memory remote-data double); the player taps when the crane is within a bounded error of
// the tower's centre (see support/TowerPlay.h), the aim of every drop drawn from a seeded generator.
//
//   bench_tower_tuning [--matches N] [--seed S] [--errors E1,E2,...] [--threshold V]
//
// --matches: matches per cell (100); --errors: the players' error bounds in world units
// (0.1 careful, 0.45 careless; a cube is 1 unit wide); --threshold: a velocityThreshold to try
// instead of the scene's.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <sstream>
#include <string>
#include <vector>

#include "support/TowerPlay.h"
#include "engine/Log.h"
#include "games/tower/Winmanager.h"
#include "hub/Mainish.h"
#include "support/AppHarness.h"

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

std::vector<float> ParseList(const char* text) {
  std::vector<float> out;
  std::stringstream in(text);
  std::string item;
  while (std::getline(in, item, ',')) out.push_back(std::strtof(item.c_str(), nullptr));
  return out;
}

}  // namespace

int main(int argc, char** argv) {
  int matches = 100;
  unsigned seed = 1;
  std::vector<float> errors{0.1f, 0.45f};
  float threshold = -1;
  for (int i = 1; i + 1 < argc; i += 2) {
    if (!std::strcmp(argv[i], "--matches")) matches = std::atoi(argv[i + 1]);
    if (!std::strcmp(argv[i], "--seed")) seed = static_cast<unsigned>(std::atoi(argv[i + 1]));
    if (!std::strcmp(argv[i], "--errors")) errors = ParseList(argv[i + 1]);
    if (!std::strcmp(argv[i], "--threshold")) threshold = std::strtof(argv[i + 1], nullptr);
  }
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
  std::mt19937 rng(seed);

  std::printf("win rate of %d matches per cell; error bound E in world units (cube 1)\n", matches);
  std::printf("| tuning row | E |");
  for (int32_t stake : kStakes) std::printf(" %d |", stake);
  std::printf("\n|---|---|");
  for (std::size_t i = 0; i < std::size(kStakes); ++i) std::printf("---|");
  std::printf("\n");
  for (const Row& row : kRows) {
    for (float error : errors) {
      std::printf("| %s | %.2f |", row.name, static_cast<double>(error));
      for (std::size_t s = 0; s < std::size(kStakes); ++s) {
        int wins = 0;
        for (int n = 0; n < matches; ++n) {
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
          auto* m = engine::Object::FindObjectOfType<tower::Winmanager>();
          if (tower_bench::PlayTower(h.driver(), m, error, rng).won) ++wins;
        }
        std::printf(" %.0f%% |", 100.0 * wins / matches);
      }
      std::printf("\n");
      std::fflush(stdout);
    }
  }
  return 0;
}
