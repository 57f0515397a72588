#pragma once
// The SDL2 window: a portrait frame of the logical screen's shape (engine::Screen), as large as
// fits the window, centred, with black bars on the spare sides. Drawing is given in logical
// pixels and scaled as it is drawn, so a frame costs the window's pixels, not the logical
// screen's. Frames go straight into the window, or, for pictures of them (screenshots, tests),
// into a kept frame that is then copied to the window. The window can be resized freely.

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
    /// Keep each frame readable after it is shown (ReadFrame, SavePng), at the cost of a copy.
    bool keepFrames = false;
  };

  /// Starts SDL video and opens the window; null (and error set to one line) when it cannot,
  /// for instance without a display.
  static std::unique_ptr<DesktopWindow> Open(const Options& options, std::string& error);
  ~DesktopWindow();
  DesktopWindow(const DesktopWindow&) = delete;
  DesktopWindow& operator=(const DesktopWindow&) = delete;

  SDL_Window* window() const { return window_; }
  SDL_Renderer* renderer() const { return renderer_; }
  /// Makes the frame the target of drawing, in logical pixels (top-left origin); answers the
  /// frame's pixels per logical pixel.
  float BeginFrame();
  /// Shows the frame in the window, with bars.
  void Present();
  /// Waits until everything drawn so far is finished, by reading back one pixel.
  void Finish();

  /// The engine screen point (logical pixels, origin at the lower-left, y up) shown at a window
  /// pixel; points on the bars fall outside the screen.
  engine::Vector2 ToScreen(int windowX, int windowY) const;
  /// The window pixel that shows an engine screen point.
  void ToWindow(engine::Vector2 screen, int& windowX, int& windowY) const;
  /// What a player's left mouse button can do at a window pixel.
  enum class Pointer { Press, Move, Release };
  /// Queues that pointer event for the window, as SDL would deliver it (scripted input).
  void Push(Pointer what, int windowX, int windowY) const;
  /// The same at the window pixel that shows an engine screen point.
  void Push(Pointer what, engine::Vector2 screen) const;
  /// True when the point lies on the logical screen (not on a bar).
  static bool OnScreen(engine::Vector2 screen);

  /// A copy of the last frame (at its pixel size, which is the logical size scaled to the
  /// window) as a new ARGB8888 surface for the caller to free; null unless frames are kept.
  SDL_Surface* ReadFrame() const;
  /// Writes the last frame to a PNG file; answers "" or why it could not.
  std::string SavePng(const std::string& path) const;

 private:
  DesktopWindow() = default;
  /// Where the frame goes inside an area of w x h pixels.
  static void Fit(int w, int h, float& x, float& y, float& scale);
  /// Draws into the window itself, unscaled, and clears it to black (the bars).
  void ClearWindow();

  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  bool keepFrames_ = false;
  SDL_Texture* frame_ = nullptr;  // the kept frame
  int frameWidth_ = 0, frameHeight_ = 0;
};

}  // namespace shell
