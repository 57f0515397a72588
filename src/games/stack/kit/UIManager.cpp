/*
 * Turns the game's events into screen changes and writes scores and cash into the texts. AwakeInit
 * runs once the screens are filed, publishes the instance and adds four listeners, whose ids
 * OnDestroy uses to remove them. Text and image pointers may be null, and such a widget is
 * skipped.
 */
#include "games/stack/kit/UIManager.h"

#include <cmath>
#include <sstream>

#include "engine/Widgets.h"
#include "games/stack/GameManager.h"
#include "games/stack/kit/SoundManager.h"

namespace stack {

std::string DecimalText(float value) {
  // 12.0 takes this branch and gives "12", while 2.5 goes through the stream as "2.5". The bound
  // keeps the cast within long long; larger values, infinities and NaN also go to the stream,
  // which keeps six significant digits.
  if (std::floor(value) == value && std::abs(value) < 2e9f)
    return std::to_string(static_cast<long long>(value));
  std::ostringstream s;
  s << value;
  return s.str();
}

void UIManager::AwakeInit() {
  Instance = this;
  // With no game manager nothing is subscribed, and screens open only by direct calls.
  if (GameManager* g = GameManager::Instance()) {
    subscriptions_[0] = g->GameInitialized.AddListener([this] { OpenHomeScreen(); });
    subscriptions_[1] = g->GameStarted.AddListener([this] { OpenHUDScreen(); });
    subscriptions_[2] = g->GameContinued.AddListener([this] { OpenGameContinueScreen(); });
    subscriptions_[3] = g->GameOver.AddListener([this] { OpenGameOverScreen(); });
  }
}

void UIManager::OnDestroy() {
  // The listeners capture this, so they must go before the object does, or a later event would
  // call into a destroyed manager.
  if (GameManager* g = GameManager::instance.get()) {
    g->GameInitialized.RemoveListener(subscriptions_[0]);
    g->GameStarted.RemoveListener(subscriptions_[1]);
    g->GameContinued.RemoveListener(subscriptions_[2]);
    g->GameOver.RemoveListener(subscriptions_[3]);
  }
  // Another manager may have taken over the instance since; its pointer must survive this one's
  // end.
  if (Instance == this) Instance = nullptr;
}

void UIManager::OpenHUDScreen() {
  if (SoundManager* s = SoundManager::Instance()) s->playSound(AudioClips::UI);
  OpenScreen(UIScreensList::HUD);
}

void UIManager::UpdateHudData(int score, float cash) {
  if (scoretext_HUD) scoretext_HUD->text = std::to_string(score);
  if (cashtext_HUD) cashtext_HUD->text = DecimalText(cash);
}

void UIManager::UpdateGameOverData(int score, int highScore, float cash) {
  if (scoreText_Gameover) scoreText_Gameover->text = std::to_string(score);
  if (highScoreText_GameOver) highScoreText_GameOver->text = std::to_string(highScore);
  if (cashText_GameOver) cashText_GameOver->text = DecimalText(cash);
}

void UIManager::ToggleOpenCostPopUp(bool status, const std::string& text) {
  if (status) {
    if (buyPopUpText) buyPopUpText->text = text;
    OpenModal(UIScreensList::BuyPopUp);
  } else {
    CloseModal();
  }
}

void UIManager::ToggleSoundSprite(bool isSoundOn) {
  if (soundImage) soundImage->sprite = isSoundOn ? soundOnSprite : soundOffSprite;
}

}  // namespace stack
