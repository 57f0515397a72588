#pragma once
// A rectangle collider.

#include "engine/physics/Collider2D.h"

namespace engine {

/// A rectangle centred on the offset, aligned with the object.
class BoxCollider2D : public Collider2D {
 public:
  /// Width and height in metres before scaling.
  Vector2 size() const { return size_; }
  /// Sets width and height; a side that is zero, negative or not finite is clamped to the
  /// smallest shape size (0.01 m after scaling) and logged.
  void SetSize(Vector2 size);

 private:
  void AddShapes(FixtureBuilder& builder) const override;
  const char* TypeName() const override { return "BoxCollider2D"; }
  Vector2 size_{1, 1};
};

}  // namespace engine
