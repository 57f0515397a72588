#pragma once
// Keeps the crane a fixed height above the cube dropped last: it sinks with a falling cube and
// settles distanceY above the one that landed, so it rises as the tower grows.

#include "engine/Component.h"

namespace tower {

class CraneMove : public engine::Component {
 public:
  float lerpSpeed = 1.5f;
  float distanceY = 3;
  /// The cube to follow (set by the manager); none: the crane stays.
  engine::GameObject* currentBlock = nullptr;

  /// Moves y a share clamp(deltaTime × lerpSpeed, 0, 1) of the way to the cube's y + distanceY;
  /// x stays, z is 0.
  void Update() override;
};

}  // namespace tower
