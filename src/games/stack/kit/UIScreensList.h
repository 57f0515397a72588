/*
 * Ties each screen's number to the string TeqUIManger looks up. The strings must match the
 * screenName values set in the scene exactly, or the lookup fails and the screen does not open.
 */
#pragma once
// The screens of the stack game, by position and by name.

namespace stack {

enum class UIScreensList {
  HomeScreen = 0,
  HUD = 1,
  SkinsShop = 2,
  GameOver = 3,
  ContinueGame = 4,
  BuyPopUp = 5,
  Help = 6
};

inline const char* NameOf(UIScreensList s) {
  switch (s) {
    case UIScreensList::HomeScreen:
      return "HomeScreen";
    case UIScreensList::HUD:
      return "HUD";
    case UIScreensList::SkinsShop:
      return "SkinsShop";
    case UIScreensList::GameOver:
      return "GameOver";
    case UIScreensList::ContinueGame:
      return "ContinueGame";
    case UIScreensList::BuyPopUp:
      return "BuyPopUp";
    case UIScreensList::Help:
      return "Help";
  }
  // Reached only by a value outside the list, such as 7 cast to the enum.
  return "";
}

}  // namespace stack
