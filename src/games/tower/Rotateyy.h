#pragma once
// Spins its object about the vertical axis.

#include "engine/Component.h"

namespace tower {

class Rotateyy : public engine::Component {
 public:
  /// Degrees per second.
  float rotationSpeed = 100;

  void Update() override;
};

}  // namespace tower
