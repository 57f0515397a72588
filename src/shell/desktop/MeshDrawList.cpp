/*
 * Flattens the active mesh objects into shaded, textured screen triangles. Build finds the main
 * camera and the background gradient, then lets AddMesh project and cull each object, and finally
 * sorts the results by depth. Depth is kept per object in Placed and dropped once the order is
 * settled, so the order of the output list is all that carries it.
 */
#include "shell/desktop/MeshDrawList.h"

#include <algorithm>

#include "engine/Camera.h"
#include "engine/MeshRenderer.h"
#include "engine/Runtime.h"
#include "engine/Screen.h"

namespace shell {
namespace {

using engine::Vector3;

// Light from above, a little from the camera's left, so the top and the two sides the camera
// sees are told apart.
const Vector3 kLight = Vector3{-0.5f, 1, -0.2f} / Vector3{-0.5f, 1, -0.2f}.magnitude();

// The conjugate, which is the inverse only for a unit quaternion, as a rotation is.
engine::Quaternion Inverse(engine::Quaternion q) {
  return {-q.x, -q.y, -q.z, q.w};
}

bool Live(const engine::Component* c) {
  return c && c->isActiveAndEnabled() && !c->gameObject()->destroyed();
}

// Expects a normal of length 1. Brightness runs from 0.6 for faces turned from the light to 1 for
// faces square to it; a face pointing straight up gets about 0.95. Alpha is left alone.
engine::Color Shade(engine::Color c, Vector3 normal) {
  const float k = 0.6f + 0.4f * std::max(0.0f, Vector3::Dot(normal, kLight));
  return {c.r * k, c.g * k, c.b * k, c.a};
}

struct Placed {
  float depth;
  ScreenMesh mesh;
};

// Needs a filter with a mesh, which Build checks. Vertices are transformed once, then copied out
// for each triangle, because a corner shared by two faces needs a different shade in each.
void AddMesh(const engine::Camera& cam, const engine::MeshFilter& filter,
             const engine::MeshRenderer& renderer, std::vector<Placed>& out) {
  const engine::Mesh& m = *filter.mesh;
  const engine::Transform& t = filter.transform();
  const Vector3 forward = cam.transform().rotation() * Vector3{0, 0, 1};
  const engine::Color color =
      renderer.material ? renderer.material->color() : engine::Color::white();
  std::vector<Vector3> world(m.vertices.size()), screen(m.vertices.size());
  for (std::size_t i = 0; i < m.vertices.size(); ++i) {
    world[i] = t.TransformPoint(m.vertices[i]);
    screen[i] = MeshDrawList::Project(cam, world[i]);
  }
  Placed p;
  // The object's origin stands for the whole mesh in the sorting.
  p.depth = MeshDrawList::Project(cam, t.position()).z;
  if (renderer.material) p.mesh.texture = renderer.material->mainTexture;
  for (std::size_t i = 0; i + 2 < m.triangles.size(); i += 3) {
    const int idx[3] = {m.triangles[i], m.triangles[i + 1], m.triangles[i + 2]};
    bool valid = true;
    // A triangle with an index outside the vertex list is skipped whole, before the index is used.
    for (int k : idx) valid = valid && k >= 0 && static_cast<std::size_t>(k) < world.size();
    if (!valid) continue;
    Vector3 n = Vector3::Cross(world[idx[1]] - world[idx[0]], world[idx[2]] - world[idx[0]]);
    const float len = n.magnitude();
    // The zero-length test also protects the division below.
    if (len <= 0 || Vector3::Dot(n, forward) >= 0) continue;  // edge-on or turned away
    n = n / len;
    const engine::Color shaded = Shade(color, n);
    for (int k : idx) {
      const engine::Vector2 uv =
          static_cast<std::size_t>(k) < m.uv.size() ? m.uv[k] : engine::Vector2{};
      // Texture v grows upward in the mesh and downward on the screen, hence 1 - uv.y.
      p.mesh.vertices.push_back({screen[k].x, screen[k].y, shaded, uv.x, 1 - uv.y});
    }
  }
  if (!p.mesh.vertices.empty()) out.push_back(std::move(p));
}

}  // namespace

// View x and y are divided by the units per pixel and never by depth, so distance does not shrink
// anything. At 0.01 units per pixel, a point 1 unit right of the camera lands 100 pixels right of
// the screen's centre.
Vector3 MeshDrawList::Project(const engine::Camera& cam, Vector3 world) {
  const Vector3 view = Inverse(cam.transform().rotation()) * (world - cam.transform().position());
  const float upp = cam.UnitsPerPixel();
  return {view.x / upp + engine::Screen::width() / 2.0f,
          engine::Screen::height() / 2.0f - view.y / upp, view.z};
}

WorldMeshes MeshDrawList::Build() {
  WorldMeshes out;
  const engine::Camera* cam = engine::Camera::main();
  if (!cam) return out;
  if (auto* g = cam->GetComponent<engine::BackgroundGradient>(); Live(g) && g->material) {
    out.gradient = true;
    out.top = g->material->GetColor("_TopColor");
    out.bottom = g->material->GetColor("_BottomColor");
  }
  std::vector<Placed> placed;
  for (auto& o : engine::Runtime::Current()->objects()) {
    // Objects with a RectTransform are left out here.
    if (!o || o->destroyed() || !o->activeInHierarchy() || o->rectTransform()) continue;
    auto* filter = o->GetComponent<engine::MeshFilter>();
    auto* renderer = o->GetComponent<engine::MeshRenderer>();
    if (Live(filter) && Live(renderer) && filter->mesh) AddMesh(*cam, *filter, *renderer, placed);
  }
  // Stable, so objects at equal depth keep the runtime's order from frame to frame.
  std::stable_sort(placed.begin(), placed.end(),
                   [](const Placed& a, const Placed& b) { return a.depth > b.depth; });
  for (Placed& p : placed) out.meshes.push_back(std::move(p.mesh));
  return out;
}

}  // namespace shell
