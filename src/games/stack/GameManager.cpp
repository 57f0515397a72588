/*
 * Passes the game's stages on from the code's subscribers to the scene-bound events, and raises
 * the first stage itself. Handlers of GameInitialized have to subscribe before Start runs, because
 * Start raises it.
 */
#include "games/stack/GameManager.h"

#include "engine/Log.h"
#include "engine/Time.h"
#include "games/stack/kit/PlayerDataHandler.h"
#include "replay/PlayHold.h"

namespace stack {

void GameManager::Awake() {
  instance = this;
  GameInitialized.AddListener([this] { OnGameIntialized.Invoke(); });
  GameStarted.AddListener([this] { OnGameStarted.Invoke(); });
  GameOver.AddListener([this] { OnGameOver.Invoke(); });
}

void GameManager::Start() {
  PlayerDataHandler::Instance();
  previousFrameRate_ = engine::Application::targetFrameRate();
  frameRateSet_ = true;
  engine::Application::SetTargetFrameRate(300);
  InitGame();
}

void GameManager::OnDestroy() {
  // Without the flag, an object destroyed before its Start would set the frame rate to the initial
  // 0.
  if (frameRateSet_) engine::Application::SetTargetFrameRate(previousFrameRate_);
  if (instance.get() == this) instance = nullptr;
}

void GameManager::StartGame() {
  if (replay::BusyHoldsPlay()) return;
  GameStarted.Invoke();
}

void GameManager::ClearPlayerData() {
  PlayerDataHandler::Instance().Clear();
  engine::Debug::Log("player data cleared");
}

}  // namespace stack
