#pragma once
// Labels drawn with SDL2_ttf from one TrueType font: alignment in the box, word wrapping, best
// fit between a smallest and a largest size. Text is drawn in the order it is stored, without
// reordering, so texts kept in display form appear exactly as kept. Rendered texts are cached
// while they keep being drawn.

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "shell/desktop/DrawItem.h"

struct SDL_Renderer;
struct SDL_Texture;
struct _TTF_Font;

namespace shell {

/// A rectangle on the logical canvas, top-left origin.
struct CanvasRect {
  float x = 0, y = 0, w = 0, h = 0;
};

class TextRenderer {
 public:
  /// Uses the first font file of `fonts` that opens; logs a warning for each one passed over
  /// and one error when none opens, and then draws no text.
  TextRenderer(SDL_Renderer* renderer, const std::vector<std::string>& fonts);
  ~TextRenderer();
  TextRenderer(const TextRenderer&) = delete;
  TextRenderer& operator=(const TextRenderer&) = delete;

  /// The font file in use, "" when none opened.
  const std::string& fontPath() const { return fontPath_; }
  /// Draws a label item inside its box and answers where its text went (zero wide for empty
  /// text, at the point where typing would start).
  CanvasRect Draw(const DrawItem& label);
  /// Forgets rendered texts that were not drawn for a while; call after each painted frame.
  void EndFrame();

 private:
  struct Rendered {
    SDL_Texture* texture = nullptr;
    int w = 0, h = 0;
    std::uint64_t lastUsed = 0;
  };
  _TTF_Font* Font(int size);
  const Rendered& Render(const std::string& text, int size, int wrapWidth, int align);
  int FitSize(const DrawItem& label);

  SDL_Renderer* renderer_;
  std::string fontPath_;
  std::map<int, _TTF_Font*> fonts_;
  std::map<std::string, Rendered> rendered_;
  std::map<std::string, int> fitted_;
  std::uint64_t frame_ = 0;
  bool ttfReady_ = false;
};

}  // namespace shell
