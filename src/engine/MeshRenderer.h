#pragma once
// A mesh drawn in the world at its object's Transform, and the screen-filling gradient drawn
// behind the world.

#include <memory>

#include "engine/Component.h"
#include "engine/Material.h"
#include "engine/Mesh.h"

namespace engine {

/// Holds the object's own mesh; editing it changes only this object's look.
class MeshFilter : public Component {
 public:
  std::shared_ptr<Mesh> mesh;
};

/// Draws the MeshFilter's mesh of its object with this material: each vertex is coloured by the
/// material's "_Color" and textured by its main texture at the vertex's coordinates.
class MeshRenderer : public Component {
 public:
  std::shared_ptr<Material> material;
};

/// Fills the screen behind the world with a vertical blend from the material's "_BottomColor"
/// at the bottom edge to its "_TopColor" at the top edge.
class BackgroundGradient : public Component {
 public:
  std::shared_ptr<Material> material;
};

}  // namespace engine
