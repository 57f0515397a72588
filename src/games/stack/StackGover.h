#pragma once
// On the free scene's game-over screen: when the screen is shown, the match hears of the loss.

#include "engine/Component.h"

namespace stack {

class Freestackmanager;

class StackGover : public engine::Component {
 public:
  Freestackmanager* stackmanager = nullptr;
  /// Calls Freestackmanager::GameOver().
  void OnEnable() override;
};

}  // namespace stack
