#pragma once
// Screen widgets, as data: what they show and the events they raise. A front end draws them
// from their RectTransform's screen rectangle, in hierarchy order, and feeds clicks and typing
// back through Click, SetIsOn and SetText. The object must be a screen object
// (GameObject::CreateUI) for a front end to place it.

#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/Math.h"

namespace engine {

enum class TextAnchor {
  UpperLeft,
  UpperCenter,
  UpperRight,
  MiddleLeft,
  MiddleCenter,
  MiddleRight,
  LowerLeft,
  LowerCenter,
  LowerRight
};

/// Marks a root screen object as a drawing layer: front ends draw layers in ascending
/// sortingOrder (hierarchy order among equals), so an overlay stays above every scene.
class Canvas : public Component {
 public:
  int sortingOrder = 0;
};

/// A label.
class Text : public Component {
 public:
  std::string text;
  int fontSize = 40;
  /// Shrink the font until the text fits the rectangle (down to minFontSize).
  bool resizeTextForBestFit = false;
  int minFontSize = 10;
  int maxFontSize = 40;
  /// Break lines at word boundaries to fit the width; otherwise one line that may overflow.
  bool wordWrap = true;
  TextAnchor alignment = TextAnchor::MiddleCenter;
  Color color = Color::black();
  /// The text is stored in reversed display order (Latin letters back to front, Arabic script in
  /// joined presentation forms): it is shown reversed, without reordering or joining. Text in
  /// logical order leaves this off and is ordered and shaped for display.
  bool rightToLeft = false;
};

/// A picture by resource path (for instance "Balls/3"), optionally filled only in part.
class Image : public Component {
 public:
  std::string sprite;
  Color color = Color::white();
  /// Share of the picture shown, 0 to 1 (filled from the left).
  float fillAmount = 1;
  /// Whether clicks on it stop at it (it hides what lies under it from the pointer).
  bool raycastTarget = true;
  /// Radius in pixels of the rounded corners of a plain (picture-less) box; 0 for square.
  float cornerRadius = 0;
  /// Whether a soft drop shadow is drawn under it.
  bool shadow = false;
};

/// Multiplies the opacity of its object and every descendant when drawn (for fades).
class CanvasGroup : public Component {
 public:
  float alpha = 1;
};

/// Base of the widgets a player operates.
class Selectable : public Component {
 public:
  /// A widget that is not interactable ignores clicks and typing and is drawn dimmed.
  bool interactable = true;
  /// True when a click would reach it now: interactable, enabled and on an active object.
  bool CanOperate() const {
    return interactable && isActiveAndEnabled() && !gameObject()->destroyed();
  }
};

class Button : public Selectable {
 public:
  Event<> onClick;
  /// Raises onClick when the button can be operated; true when it did. A click made between
  /// frames (by the player, through a front end) is noted with the next frame's input.
  bool Click();
};

class ToggleGroup;

class Toggle : public Selectable {
 public:
  Event<bool> onValueChanged;
  /// The group whose one choice a player's switch keeps; none for a free toggle.
  ToggleGroup* group = nullptr;
  /// The check mark the toggle shows while on, when its look is built of its own objects; a
  /// toggle without one is drawn by the front end as a check box at its left end.
  Ref<GameObject> graphic;
  bool isOn() const { return isOn_; }
  /// Sets the value (showing or hiding the graphic) and raises onValueChanged when it changed.
  void SetIsOn(bool on) {
    if (on == isOn_) return;
    SetIsOnWithoutNotify(on);
    onValueChanged.Invoke(on);
  }
  void SetIsOnWithoutNotify(bool on) {
    isOn_ = on;
    if (graphic) graphic->SetActive(on);
  }
  /// A player's switch (a click, or a script's toggle step): in a group, switching one on first
  /// switches the group's others off, and the one that is on cannot be switched off; a free
  /// toggle just takes the value. Raises onValueChanged for every toggle that changed.
  void Switch(bool on);

 private:
  bool isOn_ = false;
};

/// Makes its toggles one choice for a player: switching one on switches the others off.
class ToggleGroup : public Component {
 public:
  std::vector<Toggle*> toggles;
  /// Adds the toggle to the group.
  void Add(Toggle* toggle) {
    toggle->group = this;
    toggles.push_back(toggle);
  }
};

class InputField : public Selectable {
 public:
  enum class ContentType { Standard, Password, IntegerNumber, Decimal };
  ContentType contentType = ContentType::Standard;
  /// Longest text in code points the field takes; 0 means no limit.
  int characterLimit = 0;
  std::string placeholder;
  Event<const std::string&> onValueChanged;
  Event<const std::string&> onEndEdit;

  const std::string& text() const { return text_; }
  /// Replaces the text (cut to characterLimit) and raises onValueChanged when it changed.
  void SetText(const std::string& value);
  /// Ends editing: raises onEndEdit with the current text.
  void EndEdit() { onEndEdit.Invoke(text_); }

 private:
  std::string text_;
};

/// Lays its children out in a row; reversed for right-to-left reading.
class HorizontalLayoutGroup : public Component {
 public:
  bool reverseArrangement = false;
  float spacing = 0;
  /// Places the children side by side, centred in this rectangle, in hierarchy order (or
  /// reversed).
  void Layout();
  /// Lays out once it is awake, and again after every frame's updates, so a changed order or a
  /// shown or hidden child is placed before the frame is drawn.
  void Start() override { Layout(); }
  void LateUpdate() override { Layout(); }
};

/// A scrolling view over a content object.
class ScrollRect : public Component {
 public:
  GameObject* content = nullptr;
  bool horizontal = false;
  bool vertical = true;
  Vector2 velocity;
  /// Scroll position, 0 to 1 on each axis (0 = left / bottom).
  Vector2 normalizedPosition{0, 1};
};

}  // namespace engine
