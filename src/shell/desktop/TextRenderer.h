#pragma once
// Labels drawn through the app's one text path (platform::TextLayout: bidi order, font runs,
// HarfBuzz shaping): alignment in the box, word wrapping, best fit between a smallest and a
// largest size. Rendered texts are cached while they keep being drawn, in a shared atlas (so
// that labels go out in one batch), or in a texture of their own when larger than its page.

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "platform/text/TextLayout.h"
#include "shell/desktop/DrawItem.h"
#include "shell/desktop/TextureAtlas.h"

struct SDL_Renderer;
struct SDL_Texture;

namespace shell {

/// A rectangle on the logical screen, top-left origin.
struct CanvasRect {
  float x = 0, y = 0, w = 0, h = 0;
};

class TextRenderer {
 public:
  /// Uses every font file of `fonts` that opens, the first for the letters it covers and the
  /// others for the rest; logs one error when none opens, and then draws no text.
  TextRenderer(SDL_Renderer* renderer, const std::vector<std::string>& fonts);
  ~TextRenderer();
  TextRenderer(const TextRenderer&) = delete;
  TextRenderer& operator=(const TextRenderer&) = delete;

  /// The main font file in use, "" when none opened.
  std::string fontPath() const;
  /// Frame pixels per logical pixel: texts are rendered at the size they are shown.
  void SetScale(float pixelsPerLogical);
  /// Draws a label item inside its box and answers where its text went (zero wide for empty
  /// text, at the point where typing would start).
  CanvasRect Draw(const DrawItem& label);
  /// Forgets rendered texts that were not drawn for a while; call after each painted frame.
  void EndFrame();

 private:
  struct Rendered {
    AtlasPiece piece;                 // no texture for empty text
    bool own = false;                 // the piece is a texture of its own
    std::uint64_t generation = 0;     // of the atlas, when the piece is in it
    std::vector<std::uint32_t> argb;  // the pixels, to place again after the atlas is cleared
    float w = 0, h = 0;
    float lineHeight = 0;  // logical pixels, as w and h
    std::uint64_t lastUsed = 0;
  };
  const Rendered& Render(const DrawItem& d, int size);
  /// Puts the rendered pixels where they can be drawn from (again, after the atlas was cleared).
  void Place(Rendered& r);
  int FitSize(const DrawItem& d);

  SDL_Renderer* renderer_;
  TextureAtlas atlas_;
  std::uint64_t generation_ = 1;  // counts the atlas's clearings
  platform::TextLayout layout_;
  std::map<std::string, Rendered> rendered_;
  std::map<std::string, int> fitted_;
  std::uint64_t frame_ = 0;
  float scale_ = 1;
};

}  // namespace shell
