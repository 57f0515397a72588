// How much skill the dunk matches take: plays seeded matches of "Dunk" and "KINGDUNK" for every
// stake and difficulty-flag combination, and prints the win rates of four players:
// - careful person: a player with human limits (testing_support::ThrowAsAPerson): a reaction
//   time of 0.2 to 0.3 s, a drag spread of 5 px (growing with the share of the flight the
//   preview hides), a swing misjudged by 0.04 s (standard deviations), and no knowledge of what
//   the ball or the baskets will do beyond what the screen shows;
// - sloppy person: the same with a spread of 22 px and 0.12 s;
// - bot: aims by simulation, every drag within 4 px of the aim and every swing led within
//   0.03 s, and re-aims through the drag: what a bot could reach, not a person;
// - macro: repeats, drag for drag and frame for frame, matches the bot won on other seeds.
// Every rate is measured to a bounded error (WinRate.h): matches are added until its 95 %
// interval is within +-3 points (or the cap), and printed with the interval and the count.
// Each match runs in a fresh runtime seeded with its seed, on the virtual clock, with a manager
// that only counts the outcome (the flags are the ones the real managers would raise).
//
//   bench_dunk_fairness [--halfwidth P] [--min N] [--max N]   (3 points, 60, 1200)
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
#include "WinRate.h"
#include "support/DunkAim.h"

namespace {

using engine::Vector2;
using testing_support::HumanSkill;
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

// A person with these limits; answers whether they won.
bool PlayPerson(const Row& row, std::uint32_t seed, const HumanSkill& skill) {
  Match m(row, seed);
  std::mt19937 hand(seed * 2654435761u + 29);
  while (!m.over() && engine::Time::time() < kMatchCap)
    if (!testing_support::ThrowAsAPerson(m.driver, skill, hand)) break;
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

}  // namespace

int main(int argc, char** argv) {
  engine::LogSinks::SetStderr(false);
  const fairness::Precision precision = fairness::Precision::FromArgs(argc, argv);
  const Skill bot{4, 0.03f};
  HumanSkill careful, sloppy;
  careful.aimPixels = 5;
  careful.timingSeconds = 0.04f;
  sloppy.aimPixels = 22;
  sloppy.timingSeconds = 0.12f;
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

  std::printf("win %% [95%% interval] n=matches; bot = what a bot that simulates could reach\n");
  std::printf("| scene | stake | prize | flags | careful person | sloppy person | bot | macro | "
              "gold per careful match |\n|---|---|---|---|---|---|---|---|---|\n");
  // The layout depends only on the scene and its flags, not on the stake: each distinct one is
  // played once and its figures printed on every stake row it stands for.
  struct Figures {
    fairness::Rate careful, sloppy, bot, macro;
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
      f.careful = fairness::Measure(precision, [&](int i) {
        return PlayPerson(row, static_cast<std::uint32_t>(i), careful);
      });
      f.sloppy = fairness::Measure(precision, [&](int i) {
        return PlayPerson(row, static_cast<std::uint32_t>(i) + 100000u, sloppy);
      });
      std::vector<std::vector<Shot>> winning;  // macros recorded from the bot's wins
      f.bot = fairness::Measure(precision, [&](int i) {
        std::vector<Shot> shots;
        const bool won = PlayAimed(row, static_cast<std::uint32_t>(i) + 300000u, bot, &shots);
        if (won && winning.size() < 8) winning.push_back(shots);
        return won;
      });
      if (!winning.empty())
        f.macro = fairness::Measure(precision, [&](int i) {
          return PlayReplay(row, static_cast<std::uint32_t>(i) + 200000u,
                            winning[static_cast<std::size_t>(i) % winning.size()]);
        });
      done.push_back({key, f});
    }
    // King dunk's price is no stake of the ladder: its gold per match is left out.
    const std::string expected =
        row.stake ? std::to_string(static_cast<int>(f.careful.percent() / 100 * row.prize -
                                                    row.stake))
                  : "-";
    std::printf("| %s | %d | %d | %s | %s | %s | %s | %s | %s |\n", row.scene, row.stake, row.prize,
                row.label.c_str(), f.careful.Show().c_str(), f.sloppy.Show().c_str(),
                f.bot.Show().c_str(), f.macro.matches ? f.macro.Show().c_str() : "-",
                expected.c_str());
    std::fflush(stdout);
  }
  return 0;
}
