#pragma once
// Removes its own object 2 s after it starts (a passing effect or message).

#include "engine/Component.h"

namespace ui {

class Des : public engine::Component {
 public:
  /// Destroys the object 2.0 s from now.
  void Start() override;
};

}  // namespace ui
