#pragma once
// The layout check of the screen on show, as the front ends draw it: every shown button, toggle
// and field is what a click at its centre reaches, lies clear of every other one and does not
// straddle the edge of a card it is not part of; no label's text (at the size it is drawn)
// spills out of its rectangle or off the screen; no two notices overlap; no text is under the
// minimum size but fine print; no label is in the other language's script (the language page's
// own names aside); a row of labels and buttons reads in the language's direction; every figure
// has a caption or an icon beside it. The native tests and the browser build run it alike.

#include <string>
#include <vector>

namespace engine {
class GameObject;
class Runtime;
}  // namespace engine
namespace platform {
class TextLayout;
}

namespace shell {

class LayoutCheck {
 public:
  /// What is wrong with the live runtime's screen as it is now, one line per fault naming the
  /// objects by path. With a panel brought up, only its own widgets must be reachable: what it
  /// covers is meant to be out of reach.
  static std::vector<std::string> Faults(platform::TextLayout& text,
                                         const engine::GameObject* panel = nullptr);
  /// The hidden panels a player can bring up: inactive objects under shown ones that hold a
  /// button.
  static std::vector<engine::GameObject*> HiddenPanels(engine::Runtime& rt);
  /// The object's names from its root down, joined by "/".
  static std::string PathOf(const engine::GameObject* o);
  /// Whether the object is alive and active in its hierarchy.
  static bool Shown(const engine::GameObject* o);
};

}  // namespace shell
