#pragma once
// Mouse, touch and keyboard of the window, handed to the engine the way a phone's event system
// does it:
// - every press, move and release of the left button (SDL turns touches into the same mouse
//   events) is queued as the engine's raw pointer for the next frame, so games read it whether
//   or not a widget lies under it;
// - in addition, a press and a release over the same top-most operable widget is a click: a
//   button's Click (its listeners run at once, between frames), a toggle flips, an input field
//   takes the keyboard focus;
// - typing, Backspace, Ctrl+V (paste) and Enter (EndEdit, and the field lets go of the focus) go
//   to the focused input field; pressing anywhere else also ends its editing;
// - the mouse wheel scrolls the scrolling view under the pointer.

#include <string>

#include "engine/GameObject.h"
#include "engine/Widgets.h"
#include "shell/desktop/DrawListBuilder.h"

union SDL_Event;

namespace shell {

class DesktopWindow;

class InputRouter {
 public:
  /// Maps window pixels through this window, which must outlive the router.
  explicit InputRouter(const DesktopWindow& window);

  /// Handles one event; answers false when it asks the app to close.
  bool Handle(const SDL_Event& event);
  /// How the widgets look now: the one held down, the focused field, the caret's blink phase.
  WidgetLook Look() const;
  /// The input field that receives typing, or null.
  engine::InputField* focused() const;

  /// The widget a click at a screen point reaches: the top-most object under it that is a
  /// widget or a picture that catches clicks decides; the widget is that object's own or its
  /// nearest ancestor's. Null when that widget cannot be operated or there is none.
  static engine::Selectable* HitTest(engine::Vector2 screen);

 private:
  void Press(engine::Vector2 p);
  void Release(engine::Vector2 p);
  void Focus(engine::InputField* field);
  void Type(const std::string& utf8);
  void Backspace();
  void Scroll(engine::Vector2 p, float dx, float dy);

  const DesktopWindow& window_;
  engine::Ref<engine::Selectable> pressed_;
  engine::Ref<engine::InputField> focused_;
  bool held_ = false;
  engine::Vector2 pointer_;
  double caretSince_ = 0;
};

}  // namespace shell
