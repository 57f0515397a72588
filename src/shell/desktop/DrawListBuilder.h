#pragma once
// Turns the live runtime's scene into the list of things a frame shows, without touching SDL:
// the camera's background, the world sprites through the main camera, then every screen widget
// in hierarchy order (roots by their Canvas's sortingOrder, in creation order among equals; each
// object before its children), so later items cover earlier ones.

#include <optional>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Widgets.h"
#include "shell/desktop/DrawItem.h"

namespace shell {

/// Front-end state that changes how widgets look.
struct WidgetLook {
  /// The widget held down by the pointer, drawn pressed.
  const engine::Selectable* pressed = nullptr;
  /// The input field that receives typing.
  const engine::InputField* focused = nullptr;
  /// Whether the blinking caret of the focused field is in its visible half.
  bool caretOn = true;
  /// Whether the app speaks Persian: labels written in Persian show Persian digits, and input
  /// fields read from their right end, numbers in Persian digits.
  bool persianDigits = false;
};

/// A drawn screen object with its rectangle (engine screen coordinates, origin lower-left) and
/// the area of the scrolling view it sits in, if any.
struct ScreenObject {
  engine::GameObject* object = nullptr;
  engine::Rect rect;
  std::optional<engine::Rect> clip;
  /// The product of the CanvasGroup alphas of the object and its ancestors.
  float alpha = 1;
};

class DrawListBuilder {
 public:
  /// The frame's draw list for the live runtime.
  static std::vector<DrawItem> Build(const WidgetLook& look);
  /// Every active screen object in draw order (the last one is on top).
  static std::vector<ScreenObject> ScreenObjects();
  /// The widget a click at this screen point (engine coordinates) reaches: the top-most object
  /// there that catches clicks decides, and it is the operable widget on it or above it, or none.
  static engine::Selectable* HitTest(engine::Vector2 p);
  /// The rectangle in draw-item coordinates (top-left origin) of an engine screen rectangle.
  static engine::Rect ToTopLeft(const engine::Rect& screen);
};

}  // namespace shell
