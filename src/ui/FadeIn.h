#pragma once
// Fades its object (and everything under it) in each time it is shown, through a CanvasGroup.

#include "engine/Component.h"

namespace engine {
class CanvasGroup;
}

namespace ui {

class FadeIn : public engine::Component {
 public:
  /// Seconds from transparent to opaque (unscaled time, so a paused game still fades).
  float duration = 0.18f;

  /// Adds the CanvasGroup when the object has none.
  void Awake() override;
  /// Starts the fade from transparent.
  void OnEnable() override;
  /// Advances the fade.
  void Update() override;

 private:
  engine::CanvasGroup* group_ = nullptr;
  float elapsed_ = 0;
};

}  // namespace ui
