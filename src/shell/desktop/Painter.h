#pragma once
// Paints a frame's draw list onto the current render target, in order.

#include <vector>

#include "shell/desktop/DrawItem.h"

struct SDL_Renderer;

namespace shell {

class PictureCache;
class TextRenderer;

class Painter {
 public:
  /// The renderer, pictures and texts must outlive the painter.
  Painter(SDL_Renderer* renderer, PictureCache& pictures, TextRenderer& texts);
  /// Draws every item; pictures and plain boxes show the left `fill` share of themselves.
  void Paint(const std::vector<DrawItem>& items);

 private:
  void Fill(const DrawItem& d);
  void Picture(const DrawItem& d);
  void Label(const DrawItem& d);

  SDL_Renderer* renderer_;
  PictureCache& pictures_;
  TextRenderer& texts_;
};

}  // namespace shell
