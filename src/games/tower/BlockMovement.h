#pragma once
// Keeps its object distanceY above the tower manager's latest cube, in three dimensions.

#include "engine/Component.h"

namespace tower {

class Winmanager;

class BlockMovement : public engine::Component {
 public:
  Winmanager* winmanager = nullptr;
  float distanceY = 10;
  float lerpSpeed = 5;

  /// Moves y a share clamp(deltaTime × lerpSpeed, 0, 1) of the way to the cube's y + distanceY;
  /// x and z stay.
  void Update() override;
};

}  // namespace tower
