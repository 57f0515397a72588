#pragma once
// The stack game's event hub: initialised, started, continued and over, each a list of
// handlers called in the order they subscribed, with a scene-bound event beside three of them.

#include "engine/Event.h"
#include "games/stack/kit/LazySingleton.h"

namespace stack {

class GameManager : public LazySingleton<GameManager> {
 public:
  engine::Event<> GameInitialized;
  engine::Event<> GameStarted;
  engine::Event<> GameContinued;
  engine::Event<> GameOver;
  engine::Event<> OnGameIntialized;
  engine::Event<> OnGameStarted;
  engine::Event<> OnGameOver;

  /// Keeps the instance and makes the three scene-bound events follow their lists.
  void Awake() override;
  /// Loads the local player data, aims for 300 frames a second and initialises the game.
  void Start() override;
  /// Gives the app back the frame rate it aimed for before the game, so the scenes after it
  /// do not run at the game's rate.
  void OnDestroy() override;

  /// Raises GameInitialized.
  void InitGame() { GameInitialized.Invoke(); }
  /// Raises GameStarted, unless the busy message is showing outside a ticketed match.
  void StartGame();
  /// Raises GameOver.
  void EndGame() { GameOver.Invoke(); }
  /// Deletes the local player data file and starts a fresh record; logs "player data cleared".
  void ClearPlayerData();

 private:
  int previousFrameRate_ = 0;
  bool frameRateSet_ = false;
};

}  // namespace stack
