/*
 * Holds a box's size and rebuilds on change; clamping waits until the fixture is built.
 */
#include "engine/physics/BoxCollider2D.h"

#include "engine/physics/FixtureBuilder.h"

namespace engine {

void BoxCollider2D::SetSize(Vector2 size) {
  size_ = size;
  Rebuild();
}

void BoxCollider2D::AddShapes(FixtureBuilder& builder) const {
  builder.AddBox(offset(), size_);
}

}  // namespace engine
