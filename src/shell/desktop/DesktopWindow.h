#pragma once
// The SDL2 window: a portrait canvas of the logical resolution (engine::Screen) drawn off the
// window, then shown scaled to fit the window, centred, with black bars on the spare sides.
// The window can be resized freely; the canvas keeps its size.

#include <memory>
#include <string>

#include "engine/Math.h"

struct SDL_Window;
struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Surface;
struct SDL_Rect;

namespace shell {

class DesktopWindow {
 public:
  struct Options {
    /// A window that is never shown (screenshots, tests).
    bool hidden = false;
    /// Window size in pixels; 0 picks a portrait size that fits the display.
    int width = 0;
    int height = 0;
  };

  /// Starts SDL video and opens the window; null (and error set to one line) when it cannot,
  /// for instance without a display.
  static std::unique_ptr<DesktopWindow> Open(const Options& options, std::string& error);
  ~DesktopWindow();
  DesktopWindow(const DesktopWindow&) = delete;
  DesktopWindow& operator=(const DesktopWindow&) = delete;

  SDL_Window* window() const { return window_; }
  SDL_Renderer* renderer() const { return renderer_; }
  /// Makes the canvas the target of drawing.
  void BeginCanvas();
  /// Shows the canvas in the window, scaled to fit with bars.
  void Present();

  /// The engine screen point (logical pixels, origin at the lower-left, y up) shown at a window
  /// pixel; points on the bars fall outside the screen.
  engine::Vector2 ToScreen(int windowX, int windowY) const;
  /// The window pixel that shows an engine screen point.
  void ToWindow(engine::Vector2 screen, int& windowX, int& windowY) const;
  /// True when the point lies on the logical screen (not on a bar).
  static bool OnScreen(engine::Vector2 screen);

  /// A copy of the canvas as a new ARGB8888 surface for the caller to free, or null.
  SDL_Surface* ReadCanvas() const;
  /// Writes the canvas to a PNG file; answers "" or why it could not.
  std::string SavePng(const std::string& path) const;

 private:
  DesktopWindow() = default;
  /// Where the canvas goes inside an area of w x h pixels.
  static void Fit(int w, int h, float& x, float& y, float& scale);

  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  SDL_Texture* canvas_ = nullptr;
};

}  // namespace shell
