#pragma once
// Counts the stack game's points and its local cash, shows them on the HUD, and at game over
// keeps the high score and the cash earned in the local player data.

#include <cstdint>

#include "games/stack/kit/LazySingleton.h"

namespace stack {

class ScoreAndCashManager : public LazySingleton<ScoreAndCashManager> {
 public:
  int32_t currentScore = 0;
  float currentCash = 0;
  int32_t scoreUnit = 1;
  /// One cash is earned at every multiple of this score (0: none).
  int32_t cashUpdateFrequency = 5;

  void Awake() override { instance = this; }
  /// Subscribes to the game's start (reset) and end (game over).
  void Start() override;
  void OnDestroy() override;

  /// One placed slab: the score grows by scoreUnit, cash by one at every cashUpdateFrequency
  /// points, and the HUD shows both.
  void UpdateScore();
  void ResetScore();
  /// Keeps a beaten high score and adds positive cash to the stored cash, saving 2 s later;
  /// shows score, high score and stored cash on the game-over screen.
  void GameOver();
  /// Writes the local player data.
  void SaveData();

 private:
  int subscriptions_[2] = {0, 0};
};

}  // namespace stack
