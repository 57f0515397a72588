#pragma once
// A circle collider.

#include "engine/physics/Collider2D.h"

namespace engine {

/// A circle centred on the offset; the radius is scaled by the larger of the x and y scales.
class CircleCollider2D : public Collider2D {
 public:
  /// Radius in metres before scaling.
  float radius() const { return radius_; }
  /// Sets the radius; zero, negative or not finite is clamped to the smallest shape size
  /// (0.01 m after scaling) and logged.
  void SetRadius(float radius);

 private:
  void AddShapes(FixtureBuilder& builder) const override;
  const char* TypeName() const override { return "CircleCollider2D"; }
  float radius_ = 0.5f;
};

}  // namespace engine
