#pragma once
// Slides a slab back and forth between two points.

#include "engine/Component.h"
#include "engine/Math.h"

namespace stack {

class BlockScript : public engine::Component {
 public:
  engine::Vector3 pointA;
  engine::Vector3 pointB;
  engine::Vector3 target;
  /// World units per second.
  float speed = 0;

  /// Sets both end points; the slab heads for point1 first.
  void setPositions(engine::Vector3 point1, engine::Vector3 point2);
  /// Turns round within 0.1 of its goal, then moves toward it by speed × frame time at most.
  void Update() override;
};

}  // namespace stack
