#pragma once
// Triangle meshes with a texture coordinate per vertex, in the object's own space.

#include <memory>
#include <vector>

#include "engine/Math.h"

namespace engine {

struct Mesh {
  std::vector<Vector3> vertices;
  /// One (u, v) per vertex; a texture repeats outside 0..1.
  std::vector<Vector2> uv;
  /// Three vertex indices per triangle, clockwise as seen from outside.
  std::vector<int> triangles;

  /// A unit box centred on the origin: 24 vertices, four per face, grouped by index as
  /// {0, 1, 2, 3} and {6, 7, 10, 11} (the faces spanning x and y), {4, 5, 8, 9} and
  /// {12, 13, 14, 15} (spanning x and z), {16, 17, 18, 19} and {20, 21, 22, 23} (spanning y and
  /// z); every coordinate starts at (0, 0).
  static std::shared_ptr<Mesh> Box();
};

}  // namespace engine
