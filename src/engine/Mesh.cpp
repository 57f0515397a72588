#include "engine/Mesh.h"

namespace engine {

std::shared_ptr<Mesh> Mesh::Box() {
  auto m = std::make_shared<Mesh>();
  constexpr float h = 0.5f;
  // The common engines' box layout: a texture on it runs along -x, -z and +y.
  m->vertices = {
      {h, -h, h},  {-h, -h, h},  {h, h, h},   {-h, h, h},    // 0..3: front (z = +h)
      {h, h, -h},  {-h, h, -h},                              // 4, 5: top, far edge
      {h, -h, -h}, {-h, -h, -h},                             // 6, 7: back (z = -h), bottom
      {h, h, h},   {-h, h, h},                               // 8, 9: top, near edge
      {h, h, -h},  {-h, h, -h},                              // 10, 11: back, top
      {h, -h, -h}, {h, -h, h},   {-h, -h, h}, {-h, -h, -h},  // 12..15: bottom (y = -h)
      {-h, -h, h}, {-h, h, h},   {-h, h, -h}, {-h, -h, -h},  // 16..19: left (x = -h)
      {h, -h, -h}, {h, h, -h},   {h, h, h},   {h, -h, h},    // 20..23: right (x = +h)
  };
  m->uv.assign(m->vertices.size(), Vector2{});
  m->triangles = {0,  2,  3,  0,  3,  1,  8,  4,  5,  8,  5,  9,  10, 6,  7,  10, 7,  11,
                  12, 13, 14, 12, 14, 15, 16, 17, 18, 16, 18, 19, 20, 21, 22, 20, 22, 23};
  return m;
}

}  // namespace engine
