// How much skill the dunk matches take: plays many seeded matches of "Dunk" and "KINGDUNK" for
// every stake and difficulty-flag combination with three players, and prints their win rates:
// - careful: every drag within 4 px of the aim, every swing led within 0.03 s;
// - sloppy: within 30 px and 0.15 s;
// - replay: a macro that repeats, drag for drag and frame for frame, a match the careful player
//   won on another seed (the best such macro of several is shown).
// Each match runs in a fresh runtime seeded with its seed, on the virtual clock, with a manager
// that only counts the outcome (the flags are the ones the real managers would raise).
//
//   bench_dunk_fairness [SEEDS]      (default 200 seeds per row)
//
// Not a timing benchmark: it prints a table and exits.
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/Runtime.h"
#include "engine/SceneManager.h"
#include "engine/Time.h"
#include "match/DunkMatch.h"
#include "scenes/DunkScenes.h"
#include "scenes/OverlayCanvas.h"
#include "shell/SceneDriver.h"
#include "support/DunkAim.h"

namespace {

using engine::Vector2;
using testing_support::Skill;

class CountingMatch : public engine::Component, public match::DunkMatch {
 public:
  bool won = false, lost = false;
  void Win() override {
    if (!lost) won = true;
  }
  void GameOver() override {
    if (!won) lost = true;
  }
};

struct Row {
  const char* scene;
  std::string label;
  int stake, prize;  // 0 for king dunk
  bool hardsit, veteran;
};

struct Shot {
  double at;  // game time of the press
  Vector2 drag;
};

// Longest a match may take: every goal's throw and settle, and then some.
constexpr double kMatchCap = 120;

struct Match {
  engine::Runtime rt;
  shell::SceneDriver driver{rt, 60};
  CountingMatch* manager = nullptr;

  Match(const Row& row, std::uint32_t seed) {
    engine::SceneManager::RegisterScene(row.scene, [this, row] {
      scenes::BuildOverlayCanvas();
      scenes::BuildDunkScene(std::string(row.scene) == "Dunk" ? scenes::DunkSceneKind::Dunk
                                                              : scenes::DunkSceneKind::KingDunk,
                             [this, row](engine::GameObject* o, const scenes::DunkSceneParts&) {
                               manager = o->AddComponent<CountingMatch>();
                               manager->hardsit = row.hardsit;
                               manager->veteran = row.veteran;
                               return manager;
                             });
    });
    engine::Random::InitState(seed);
    rt.LoadSceneNow(row.scene);
    driver.Frames(1);
  }
  bool over() const { return manager->won || manager->lost; }
};

// The careful or sloppy player; answers whether it won, with its throws in `shots`.
bool PlayAimed(const Row& row, std::uint32_t seed, const Skill& skill, std::vector<Shot>* shots) {
  Match m(row, seed);
  std::mt19937 hand(seed * 2654435761u + 17);
  while (!m.over() && engine::Time::time() < kMatchCap) {
    const double at = engine::Time::time();
    std::optional<Vector2> drag = testing_support::ThrowAtNext(m.driver, skill, hand);
    if (!drag) break;
    if (shots) shots->push_back({at, *drag});
  }
  return m.manager->won;
}

// The macro: the same drags pressed at the same moments of the match.
bool PlayReplay(const Row& row, std::uint32_t seed, const std::vector<Shot>& shots) {
  Match m(row, seed);
  for (const Shot& s : shots) {
    if (m.over()) break;
    m.driver.WaitFor([&s] { return engine::Time::time() >= s.at; }, kMatchCap);
    testing_support::ThrowDrag(m.driver, s.drag, 0);
  }
  m.driver.WaitFor([&m] { return m.over(); }, 10);
  return m.manager->won;
}

double Percent(int n, int of) {
  return of ? 100.0 * n / of : 0;
}

}  // namespace

int main(int argc, char** argv) {
  engine::LogSinks::SetStderr(false);
  const int seeds = argc > 1 ? std::atoi(argv[1]) : 200;
  const Skill careful{4, 0.03f}, sloppy{30, 0.15f};
  // The flags a stake can meet (DunkManager): hardsit from the server's situation below the top
  // stake, veteran at stake 500 or on the account marker, both never (veteran wins there);
  // the king flags: hardsit from situation 200 or an advertisement match, veteran from 300.
  std::vector<Row> rows;
  const int ladder[][2] = {{10, 17}, {20, 36}, {50, 90}, {100, 190}, {200, 400}, {500, 1000}};
  for (const auto& [stake, prize] : ladder) {
    if (stake != 500) {
      rows.push_back({"Dunk", "plain", stake, prize, false, false});
      rows.push_back({"Dunk", "hardsit", stake, prize, true, false});
    }
    rows.push_back({"Dunk", "veteran", stake, prize, false, true});
  }
  rows.push_back({"KINGDUNK", "plain", 0, 1000, false, false});
  rows.push_back({"KINGDUNK", "hardsit", 0, 1000, true, false});
  rows.push_back({"KINGDUNK", "veteran", 0, 1000, false, true});
  rows.push_back({"KINGDUNK", "both", 0, 1000, true, true});

  std::printf("%-9s %5s %5s %-8s %8s %8s %8s %8s  %s\n", "scene", "stake", "prize", "flags",
              "careful", "sloppy", "replay", "replay", "gold per careful match");
  std::printf("%-9s %5s %5s %-8s %8s %8s %8s %8s\n", "", "", "", "", "win %", "win %", "mean %",
              "best %");
  // The layout depends only on the scene and its flags, not on the stake: each distinct one is
  // played once and its figures printed on every stake row it stands for.
  struct Figures {
    double careful, sloppy, replayMean, replayBest;
  };
  std::vector<std::pair<std::string, Figures>> done;
  for (const Row& row : rows) {
    const std::string key = std::string(row.scene) + row.label;
    const Figures* known = nullptr;
    for (const auto& [k, f] : done)
      if (k == key) known = &f;
    Figures f{};
    if (known) {
      f = *known;
    } else {
      int carefulWins = 0, sloppyWins = 0;
      std::vector<std::vector<Shot>> winning;  // macros recorded from careful wins
      for (int s = 0; s < seeds; ++s) {
        std::vector<Shot> shots;
        if (PlayAimed(row, static_cast<std::uint32_t>(s), careful, &shots)) {
          ++carefulWins;
          if (winning.size() < 8) winning.push_back(shots);
        }
        if (PlayAimed(row, static_cast<std::uint32_t>(s) + 100000u, sloppy, nullptr)) ++sloppyWins;
      }
      double sum = 0, best = 0;
      for (std::size_t i = 0; i < winning.size(); ++i) {
        int wins = 0;
        for (int s = 0; s < seeds; ++s)
          if (PlayReplay(row, static_cast<std::uint32_t>(s) + 200000u, winning[i])) ++wins;
        const double p = Percent(wins, seeds);
        sum += p;
        if (p > best) best = p;
      }
      f = {Percent(carefulWins, seeds), Percent(sloppyWins, seeds),
           winning.empty() ? 0 : sum / static_cast<double>(winning.size()), best};
      done.push_back({key, f});
    }
    // King dunk's price is no stake of the ladder: its gold per match is left out.
    const std::string expected =
        row.stake ? std::to_string(static_cast<int>(f.careful / 100 * row.prize - row.stake)) : "-";
    std::printf("%-9s %5d %5d %-8s %8.1f %8.1f %8.1f %8.1f  %s\n", row.scene, row.stake, row.prize,
                row.label.c_str(), f.careful, f.sloppy, f.replayMean, f.replayBest,
                expected.c_str());
    std::fflush(stdout);
  }
  std::printf("%d seeds per row\n", seeds);
  return 0;
}
