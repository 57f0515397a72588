#pragma once
// Turns the world's meshes into screen triangles through the main camera, without touching
// SDL: each mesh object is projected orthographically along the camera's view, faces turned
// away from the camera are dropped, every vertex gets the material's colour shaded by its
// face's slant to a fixed light, and objects are ordered far to near (a painter's order, which
// is exact for boxes that do not cut into one another).

#include <string>
#include <vector>

#include "engine/Math.h"

namespace engine {
class Camera;
}

namespace shell {

/// A vertex on the logical screen: x, y in pixels with the origin at the TOP-left (the
/// window's convention); u, v texture coordinates with v growing downward.
struct ScreenVertex {
  float x = 0, y = 0;
  engine::Color color;
  float u = 0, v = 0;
  bool operator==(const ScreenVertex&) const = default;
};

/// The visible triangles of one mesh object, three vertices each, with its texture.
struct ScreenMesh {
  std::string texture;  // resource path; "" for the colour alone
  std::vector<ScreenVertex> vertices;
  bool operator==(const ScreenMesh&) const = default;
};

struct WorldMeshes {
  /// A background gradient is drawn behind the meshes, bottom colour to top colour.
  bool gradient = false;
  engine::Color top, bottom;
  /// Far to near.
  std::vector<ScreenMesh> meshes;
  bool operator==(const WorldMeshes&) const = default;
};

class MeshDrawList {
 public:
  /// The live runtime's meshes and background gradient as the main camera sees them (nothing
  /// without a main camera).
  static WorldMeshes Build();
  /// Where the camera shows a world point: screen pixels (top-left origin) and, in z, the
  /// distance along the view (larger is farther).
  static engine::Vector3 Project(const engine::Camera& cam, engine::Vector3 world);
};

}  // namespace shell
