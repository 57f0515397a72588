/*
 * Draws a frame's world geometry as SDL triangles: first the optional gradient as one quad, then
 * the meshes in the order given, so that nearer ones paint over farther ones without a depth
 * buffer. Each textured mesh takes a whole texture from the picture cache, since SDL reads texture
 * coordinates as fractions of the whole texture and an atlas piece would not fit them.
 */
#include "shell/desktop/MeshPainter.h"

#include <SDL.h>

#include <algorithm>
#include <vector>

#include "engine/Screen.h"
#include "shell/desktop/PictureCache.h"

namespace shell {
namespace {

SDL_Color ToSdl(engine::Color c) {
  // Clamped first, because converting an out-of-range float to Uint8 is undefined; the added 0.5
  // rounds to nearest, so 0.5 becomes 128.
  auto byte = [](float v) { return static_cast<Uint8>(std::clamp(v, 0.0f, 1.0f) * 255 + 0.5f); };
  return {byte(c.r), byte(c.g), byte(c.b), byte(c.a)};
}

}  // namespace

MeshPainter::MeshPainter(SDL_Renderer* renderer, PictureCache& pictures)
    : renderer_(renderer), pictures_(pictures) {}

void MeshPainter::Paint(const WorldMeshes& world) {
  if (world.gradient) {
    const auto w = static_cast<float>(engine::Screen::width());
    const auto h = static_cast<float>(engine::Screen::height());
    const SDL_Color top = ToSdl(world.top), bottom = ToSdl(world.bottom);
    const SDL_Vertex quad[4] = {{{0, 0}, top, {0, 0}},
                                {{w, 0}, top, {1, 0}},
                                {{0, h}, bottom, {0, 1}},
                                {{w, h}, bottom, {1, 1}}};
    // Two triangles sharing the edge from top right to bottom left.
    const int order[6] = {0, 1, 2, 1, 3, 2};
    SDL_RenderGeometry(renderer_, nullptr, quad, 4, order, 6);
  }
  std::vector<SDL_Vertex> vertices;
  for (const ScreenMesh& m : world.meshes) {
    vertices.clear();
    for (const ScreenVertex& v : m.vertices)
      vertices.push_back({{v.x, v.y}, ToSdl(v.color), {v.u, v.v}});
    // With no texture, SDL fills the triangles with the vertex colours alone.
    SDL_Texture* texture = m.texture.empty() ? nullptr : pictures_.Alone(m.texture);
    if (texture) {
      // The picture painter tints shared textures; a mesh's vertices carry its colour.
      SDL_SetTextureColorMod(texture, 255, 255, 255);
      SDL_SetTextureAlphaMod(texture, 255);
      SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    }
    SDL_RenderGeometry(renderer_, texture, vertices.data(), static_cast<int>(vertices.size()),
                       nullptr, 0);
  }
}

}  // namespace shell
