#pragma once
// A collider made of line segments.

#include <vector>

#include "engine/physics/Collider2D.h"

namespace engine {

/// A line through its points (in the object's local space, moved by the offset); both sides
/// of every segment collide.
class EdgeCollider2D : public Collider2D {
 public:
  const std::vector<Vector2>& points() const { return points_; }
  /// Sets the points; fewer than two, or any that is not finite, are refused and logged. A
  /// segment shorter than the smallest shape size (0.01 m after scaling) is lengthened to it
  /// and logged.
  void SetPoints(std::vector<Vector2> points);

 private:
  void AddShapes(FixtureBuilder& builder) const override;
  const char* TypeName() const override { return "EdgeCollider2D"; }
  std::vector<Vector2> points_{{-0.5f, 0}, {0.5f, 0}};
};

}  // namespace engine
