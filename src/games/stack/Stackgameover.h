#pragma once
// On the game-over screens: when the screen is shown, the scene's match hears of the loss.

#include "engine/Component.h"

namespace match {
class Stackmanager;
}

namespace stack {

class Freestackmanager;

/// The paid scene's: calls Stackmanager::GameOver().
class Stackgameover : public engine::Component {
 public:
  match::Stackmanager* stackmanager = nullptr;
  void OnEnable() override;
};

/// The free scene's: calls Freestackmanager::GameOver().
class StackGover : public engine::Component {
 public:
  Freestackmanager* stackmanager = nullptr;
  void OnEnable() override;
};

}  // namespace stack
