/*
 * Holds a circle's radius and rebuilds on change; clamping waits until the fixture is built.
 */
#include "engine/physics/CircleCollider2D.h"

#include "engine/physics/FixtureBuilder.h"

namespace engine {

void CircleCollider2D::SetRadius(float radius) {
  radius_ = radius;
  Rebuild();
}

void CircleCollider2D::AddShapes(FixtureBuilder& builder) const {
  builder.AddCircle(offset(), radius_);
}

}  // namespace engine
