#pragma once
// A stack player for the benchmarks: the stack scene with the paid scene's target, a stake's
// slide-speed tuning and the slab entries a staked match draws from its seed, played headless at
// 60 frames per second either by a bot that knows each slab's speed and taps up to
// `errorSeconds` early or late (uniformly, seeded), or by a person with human limits
// (testing_support::PlayStackAsAPerson).

#include <cmath>
#include <cstdint>
#include <random>

#include "engine/Log.h"
#include "engine/Runtime.h"
#include "engine/SceneManager.h"
#include "games/stack/BlockScript.h"
#include "games/stack/Freestackmanager.h"
#include "games/stack/GameplayController.h"
#include "games/stack/ScoreAndCashManager.h"
#include "games/stack/StackSpeedTuning.h"
#include "scenes/OverlayCanvas.h"
#include "scenes/StackScenes.h"
#include "shell/SceneDriver.h"
#include "support/TapPlayers.h"

namespace stack_bench {

struct MatchResult {
  bool won = false;
  int score = 0;
  double seconds = 0;  // game time
};

/// The player's net result and the server's difficulty the tuning sees: a player even so far,
/// on a server that leaves the difficulty neutral.
inline constexpr int32_t kHaving = 0;
inline constexpr int32_t kWarcheck = 100;

/// What the speed tuning reads besides the stake.
struct Tuning {
  int32_t having = kHaving;
  int32_t warcheck = kWarcheck;
  int32_t marker = 0;  // ingametotalDget
};

/// The bot: taps when the slab is centred, off by an error drawn uniformly within
/// ±errorSeconds per slab, while `open()` holds.
template <class Open>
void PlayAsABot(engine::Runtime& rt, shell::SceneDriver& driver, double errorSeconds,
                std::mt19937& rng, Open open, double maxSeconds) {
  auto* game = stack::GameplayController::Instance();
  std::uniform_real_distribution<double> error(-errorSeconds, errorSeconds);
  const double frame = 1.0 / 60;
  engine::GameObject* aimedAt = nullptr;
  double late = 0;  // this slab's timing error, seconds
  while (rt.clock().unscaledTime < maxSeconds) {
    driver.Frames(1);
    if (!open() || !game->isGameRunning) break;
    engine::GameObject* slab = game->currentBlock;
    if (!game->isInputActivated || !slab) continue;
    if (slab != aimedAt) {
      aimedAt = slab;
      late = error(rng);
    }
    auto* slide = slab->GetComponent<stack::BlockScript>();
    const bool alongX = game->xOrZ;
    const float p = alongX ? slab->transform().position().x : slab->transform().position().z;
    const float a = alongX ? game->baseBlock->transform().position().x
                           : game->baseBlock->transform().position().z;
    const float target = alongX ? slide->target.x : slide->target.z;
    const float dir = target > p ? 1.0f : -1.0f;
    // The slab passes the centre after (a - p) / v (negative once it has); the tap lands `late`
    // seconds after that, long before the slab turns at the end of its run.
    const double until = (a - p) * dir / slide->speed + late;
    // The press is read in the next frame, before the slab moves again.
    if (until < frame / 2) {
      driver.Press({540, 300});
      driver.Frames(1);
      driver.Release();
      aimedAt = nullptr;
    }
  }
}

/// Plays one match at this stake in a fresh runtime, dealt from `seed`: taps until the win or
/// the miss, at most `maxSeconds` of game time. With `person` set, that person plays; otherwise
/// the bot with `errorSeconds`.
inline MatchResult PlayMatch(int32_t stake, double errorSeconds, uint32_t seed,
                             const Tuning& tuning = {},
                             const testing_support::TapSkill* person = nullptr,
                             double maxSeconds = 120) {
  engine::Runtime rt;
  engine::SceneManager::RegisterScene("Stack", [] {
    scenes::BuildOverlayCanvas();
    scenes::BuildStackScene(scenes::StackSceneKind::FreeStack);
  });
  rt.LoadSceneNow("Stack", [seed] {
    engine::Object::FindIncludingInactive("Freestackmanager")
        ->GetComponent<stack::Freestackmanager>()
        ->Winscore = scenes::kStackWinscore;
    scenes::VarySlabEntries(*engine::Object::FindIncludingInactive("Gameplay")
                                 ->GetComponent<stack::GameplayController>(),
                            seed);
  });
  shell::SceneDriver driver(rt, 60);
  driver.Frames(1);
  auto* game = stack::GameplayController::Instance();
  auto* manager = engine::Object::FindObjectOfType<stack::Freestackmanager>();
  stack::TuneStackSpeed(*game, stake, tuning.having, tuning.warcheck, tuning.marker);
  driver.Click("HomeScreen/Play");

  std::mt19937 rng(seed);
  if (person)
    testing_support::PlayStackAsAPerson(driver, *person, rng, [manager] { return manager->once; },
                                        maxSeconds);
  else
    PlayAsABot(rt, driver, errorSeconds, rng, [manager] { return manager->once; }, maxSeconds);
  MatchResult r;
  driver.Frames(2);
  r.score = stack::ScoreAndCashManager::Instance()
                ? stack::ScoreAndCashManager::Instance()->currentScore
                : 0;
  r.won = !manager->once && manager->winimg->activeSelf();
  r.seconds = rt.clock().unscaledTime;
  return r;
}

}  // namespace stack_bench
