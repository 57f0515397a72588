#pragma once
// The stack game's screens: home, HUD, game over, the countdown and the cost pop-up, opened as
// the game's events come, with the HUD and game-over texts and the sound button's picture.

#include <string>

#include "games/stack/kit/TeqUIManger.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

namespace stack {

class UIManager : public TeqUIManger {
 public:
  engine::Image* soundImage = nullptr;
  std::string soundOnSprite;
  std::string soundOffSprite;
  engine::Text* scoretext_HUD = nullptr;
  engine::Text* cashtext_HUD = nullptr;
  engine::Text* cashText = nullptr;
  engine::Text* buyPopUpText = nullptr;
  engine::Text* scoreText_Gameover = nullptr;
  engine::Text* highScoreText_GameOver = nullptr;
  engine::Text* cashText_GameOver = nullptr;
  static inline UIManager* Instance = nullptr;

  void OnDestroy() override;

  void OpenHomeScreen() { OpenScreen(UIScreensList::HomeScreen); }
  /// Plays "UI" and opens the HUD.
  void OpenHUDScreen();
  void OpenGameContinueScreen() { OpenScreen(UIScreensList::ContinueGame); }
  void OpenGameOverScreen() { OpenScreen(UIScreensList::GameOver); }
  /// The HUD's score and cash, as decimal text.
  void UpdateHudData(int score, float cash);
  void UpdateGameOverData(int score, int highScore, float cash);
  /// With status, the cost pop-up shows text as a modal; without, the modal closes.
  void ToggleOpenCostPopUp(bool status, const std::string& text);
  void ToggleSoundSprite(bool isSoundOn);

 protected:
  /// Keeps the instance and subscribes the screen changes to the game's events.
  void AwakeInit() override;

 private:
  int subscriptions_[4] = {0, 0, 0, 0};
};

/// A number as the game's texts show it: whole numbers without a fraction.
std::string DecimalText(float value);

}  // namespace stack
