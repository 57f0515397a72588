#pragma once
// On the paid scene's game-over screen: when the screen is shown, the match hears of the loss.

#include <functional>

#include "engine/Component.h"

namespace stack {

class Stackgameover : public engine::Component {
 public:
  /// How the match hears of the loss (the scene wires it to its match manager's GameOver()).
  std::function<void()> gameOver;
  /// Calls gameOver.
  void OnEnable() override;
};

}  // namespace stack
