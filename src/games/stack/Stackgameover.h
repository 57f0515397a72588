#pragma once
// On the paid scene's game-over screen: when the screen is shown, the match hears of the loss.

#include "engine/Component.h"

namespace match {
class Stackmanager;
}

namespace stack {

class Stackgameover : public engine::Component {
 public:
  match::Stackmanager* stackmanager = nullptr;
  /// Calls Stackmanager::GameOver().
  void OnEnable() override;
};

}  // namespace stack
