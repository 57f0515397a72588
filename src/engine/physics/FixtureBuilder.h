#pragma once
// Internal to the 2D physics binding: makes the Box2D fixtures of one collider.

#include <string>
#include <vector>

#include "engine/Math.h"

class b2Body;
class b2Fixture;
class b2Shape;

namespace engine {

class Collider2D;

/// Adds shapes given in the collider's local space (scaled by the Transform's lossy scale) to
/// a body as fixtures carrying the collider's trigger flag and material. Sizes below
/// kMinSize are clamped to it and logged.
class FixtureBuilder {
 public:
  /// Smallest side, radius or segment of a shape, in metres after scaling.
  static constexpr float kMinSize = 0.01f;

  FixtureBuilder(const Collider2D& collider, b2Body& body, std::vector<b2Fixture*>& out);

  void AddBox(Vector2 center, Vector2 size);
  void AddCircle(Vector2 center, float radius);
  void AddEdge(Vector2 a, Vector2 b);

 private:
  /// metres, or kMinSize when it is smaller or not finite.
  static float AtLeastMin(float metres) {
    return metres >= kMinSize && metres < 1e30f ? metres : kMinSize;
  }
  void Add(const b2Shape& shape);
  void LogClamped(const std::string& what, const std::string& from, const std::string& to) const;

  const Collider2D& collider_;
  b2Body& body_;
  std::vector<b2Fixture*>& out_;
  Vector2 scale_;
};

}  // namespace engine
