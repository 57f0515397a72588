/*
 * Stores a polyline and turns each neighbouring pair of points into its own segment.
 */
#include "engine/physics/EdgeCollider2D.h"

#include "engine/Log.h"
#include "engine/physics/FixtureBuilder.h"
#include "engine/physics/PhysicsChecks.h"

namespace engine {

void EdgeCollider2D::SetPoints(std::vector<Vector2> points) {
  if (points.size() < 2) {
    Debug::LogError(Describe() + ": points refused (an edge needs at least two)");
    return;
  }
  // All points are checked before any is stored, so a refused call leaves the old line intact.
  for (Vector2 p : points) {
    if (!physics_checks::Finite({p.x, p.y})) {
      physics_checks::LogRefused(Describe(), "points");
      return;
    }
  }
  points_ = std::move(points);
  Rebuild();
}

void EdgeCollider2D::AddShapes(FixtureBuilder& builder) const {
  // Three points give two segments, each with its own fixture.
  for (std::size_t i = 1; i < points_.size(); ++i)
    builder.AddEdge(points_[i - 1] + offset(), points_[i] + offset());
}

}  // namespace engine
