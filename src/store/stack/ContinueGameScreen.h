#pragma once
// A countdown screen: its fill runs down over timeInSeconds, then it closes and reports failure;
// watching an advertisement is the other way out.

#include <functional>

#include "engine/Component.h"
#include "engine/Event.h"

namespace engine {
class Image;
}

namespace stack {

class ContinueGameScreen : public engine::Component {
 public:
  float timeInSeconds = 10;
  engine::Image* loadingImg = nullptr;
  engine::Event<> successCallback;
  engine::Event<> failureCallback;

  /// Starts the countdown from timeInSeconds.
  void OnEnable() override;
  /// The countdown stops with the screen.
  void OnDisable() override;
  /// Hides the screen and asks the advertising facade for a rewarded advertisement.
  void ShowAd();
  /// Hides the screen.
  void CloseScreen();

 private:
  engine::Routine Countdown();
  float t_ = 0;
};

}  // namespace stack
