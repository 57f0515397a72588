#pragma once
// Runs a scene's small step after every frame's updates: a caption that says a time left, a
// look that follows a state.

#include <functional>

#include "engine/Component.h"

namespace ui {

class EveryFrame : public engine::Component {
 public:
  std::function<void()> step;

  /// Runs step, when given.
  void LateUpdate() override {
    if (step) step();
  }
};

}  // namespace ui
