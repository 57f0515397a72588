#pragma once
// Paints a frame's draw list onto the current render target, in order, leaving out what the
// occlusion plan says cannot show.

#include <vector>

#include "shell/desktop/DrawItem.h"
#include "shell/desktop/Occlusion.h"

struct SDL_Renderer;

namespace shell {

class PictureCache;
class TextRenderer;

class Painter {
 public:
  /// The renderer, pictures and texts must outlive the painter.
  Painter(SDL_Renderer* renderer, PictureCache& pictures, TextRenderer& texts);
  /// Frame pixels per logical pixel (the window's scale), for pictures, boxes and texts alike.
  void SetScale(float pixelsPerLogical);
  /// Draws the items from `from` up to (not including) `to`, those before `plan.first` and those
  /// the plan hides left out;
  /// pictures and plain boxes show the left `fill` share of themselves.
  void Paint(const std::vector<DrawItem>& items, const Occlusion::Plan& plan, std::size_t from,
             std::size_t to);

 private:
  void Fill(const DrawItem& d, const std::optional<engine::Rect>& covered);
  void Picture(const DrawItem& d);
  void Label(const DrawItem& d);

  SDL_Renderer* renderer_;
  PictureCache& pictures_;
  TextRenderer& texts_;
  float scale_ = 1;
};

}  // namespace shell
