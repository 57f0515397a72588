#pragma once
// Runs the desktop front end in tests: SDL's offscreen video driver, software drawing and dummy
// audio driver (no display needed), a hidden 540 x 960 window (half the logical size), the scene
// harness's runtime, and player input pushed as real SDL events through the window's event queue.

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>

#include "engine/Math.h"
#include "shell/desktop/DesktopApp.h"
#include "support/SceneHarness.h"

struct SDL_Surface;

namespace desktop_test {

/// A read-back of the canvas; colours by engine screen point (origin lower-left).
class Shot {
 public:
  explicit Shot(SDL_Surface* canvas);
  ~Shot();
  Shot(const Shot&) = delete;
  Shot& operator=(const Shot&) = delete;
  /// The colour at a screen point as 0xRRGGBB.
  std::uint32_t At(engine::Vector2 screen) const;

 private:
  SDL_Surface* s_;
};

/// True when two 0xRRGGBB colours differ by at most `tolerance` in every channel.
bool Near(std::uint32_t a, std::uint32_t b, int tolerance = 6);
std::string Hex(std::uint32_t rgb);

class DesktopTest : public ::testing::Test {
 protected:
  DesktopTest();
  ~DesktopTest() override;

  /// Loads a scene (the app's scenes and the test scenes are registered) and draws one frame.
  void Load(const std::string& scene);
  void Frames(int n = 1);
  Shot Snapshot();
  /// Centre of the screen rectangle of the object at path.
  engine::Vector2 Centre(const std::string& path);
  engine::Rect RectOf(const std::string& path);

  // Player input, as SDL events at the window pixels that show these screen points.
  void Down(engine::Vector2 screen);
  void Move(engine::Vector2 screen);
  void Up(engine::Vector2 screen);
  /// A press at a window pixel, wherever it falls.
  void DownAtWindow(int x, int y);
  /// Down, a frame, up, a frame.
  void Click(engine::Vector2 screen);
  /// SDL text-input events for the text (split as SDL splits long input).
  void TypeText(const std::string& utf8);
  void Key(int keycode, int mod = 0);

  testing_support::SceneHarness h_{true};
  std::unique_ptr<shell::DesktopApp> app_;
};

}  // namespace desktop_test
