#pragma once
// What the account and hub screens add to the shared widget builders (scenes/Widgets.h): the
// page root, hidden panels, pictures and notices, laid out on the 1080 x 1920 portrait screen.
// Positions are offsets of a rectangle's centre from its parent's centre, in pixels, y up.

#include <functional>
#include <string>

#include "scenes/Widgets.h"

namespace scenes::ui {

using engine::GameObject;
using engine::Vector2;

namespace colors {
inline constexpr engine::Color kBackground{0.96f, 0.94f, 0.89f, 1};
inline constexpr engine::Color kPanel{1, 1, 1, 0.97f};
inline constexpr engine::Color kShade{0, 0, 0, 0.6f};
}  // namespace colors

/// The size of a one-line text input.
inline constexpr Vector2 kFieldSize{820, 120};

/// A full-screen root drawing layer with the app's background colour.
GameObject* Canvas(const std::string& name = "Canvas", int sortingOrder = 0);
/// A full-screen child without a background, to group a page's objects under one name.
GameObject* Group(const std::string& name, GameObject* parent);
/// Hides the object and returns it.
GameObject* Hidden(GameObject* obj);
/// A picture by resource path.
GameObject* Picture(const std::string& name, GameObject* parent, Vector2 pos, Vector2 size,
                    const std::string& sprite);
/// A hidden notice over a shade that covers the screen: its message (child "Box/Message") and a
/// "Close" button that runs onClose, or hides the notice when onClose is empty.
GameObject* Notice(const std::string& name, GameObject* parent, const std::string& message,
                   std::function<void()> onClose = {}, const std::string& closeCaption = "OK");
/// A hidden busy indicator: a shaded strip with a white caption.
GameObject* Busy(const std::string& name, GameObject* parent, Vector2 pos,
                 const std::string& caption);

}  // namespace scenes::ui
