#pragma once
// Paints the world's meshes and background gradient with SDL's triangle drawing.

#include "shell/desktop/MeshDrawList.h"

struct SDL_Renderer;

namespace shell {

class PictureCache;

class MeshPainter {
 public:
  /// The renderer and pictures must outlive the painter.
  MeshPainter(SDL_Renderer* renderer, PictureCache& pictures);
  /// Draws the gradient over the whole screen, then every mesh in order.
  void Paint(const WorldMeshes& world);

 private:
  SDL_Renderer* renderer_;
  PictureCache& pictures_;
};

}  // namespace shell
