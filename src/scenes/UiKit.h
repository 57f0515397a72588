#pragma once
// Building blocks of the app's screens, laid out on the 1080 x 1920 portrait screen: positions are
// offsets of a rectangle's centre from its parent's centre, in pixels, y up.

#include <functional>
#include <string>

#include "engine/GameObject.h"
#include "engine/Widgets.h"

namespace scenes::ui {

using engine::GameObject;
using engine::Vector2;

namespace colors {
inline constexpr engine::Color kBackground{0.09f, 0.11f, 0.18f, 1};
inline constexpr engine::Color kPanel{0.16f, 0.19f, 0.29f, 0.97f};
inline constexpr engine::Color kButton{0.95f, 0.68f, 0.16f, 1};
inline constexpr engine::Color kField{1, 1, 1, 1};
inline constexpr engine::Color kShade{0, 0, 0, 0.6f};
inline constexpr engine::Color kText{1, 1, 1, 1};
}  // namespace colors

/// A full-screen root with the app's background colour.
GameObject* Canvas(const std::string& name = "Canvas");
/// A full-screen child without a background, to group a page's objects under one name.
GameObject* Group(const std::string& name, GameObject* parent);
/// A rectangle with a background colour, shown unless told otherwise.
GameObject* Panel(const std::string& name, GameObject* parent, Vector2 pos, Vector2 size,
                  engine::Color color = colors::kPanel, bool shown = true);
/// A picture by resource path.
GameObject* Picture(const std::string& name, GameObject* parent, Vector2 pos, Vector2 size,
                    const std::string& sprite, bool shown = true);
/// A label in the app's text colour.
engine::Text* Label(const std::string& name, GameObject* parent, Vector2 pos, Vector2 size, const std::string& text,
                    int fontSize = 44);
/// A one-line text input showing the placeholder while empty.
engine::InputField* Input(const std::string& name, GameObject* parent, Vector2 pos, const std::string& placeholder,
                          engine::InputField::ContentType type = engine::InputField::ContentType::Standard);
/// A button with a caption (its child "Text"); onClick runs on every click.
engine::Button* Button(const std::string& name, GameObject* parent, Vector2 pos, Vector2 size,
                       const std::string& caption, std::function<void()> onClick);
/// A hidden notice over a shade that covers the screen: its message (child "Message") and a
/// "Close" button that runs onClose, or hides the notice when onClose is empty.
GameObject* Notice(const std::string& name, GameObject* parent, const std::string& message,
                   std::function<void()> onClose = {}, const std::string& closeCaption = "OK");

}  // namespace scenes::ui
