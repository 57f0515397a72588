#pragma once
// Small builders of the screen objects scenes are made of, so every scene lays out its panels,
// labels, buttons and inputs the same way.

#include <functional>
#include <string>

#include "engine/GameObject.h"
#include "engine/Math.h"
#include "engine/Widgets.h"
#include "scenes/Design.h"

namespace scenes {

/// How a button looks: the main action (gold), a second choice, a destructive or losing one.
enum class ButtonStyle { Primary, Secondary, Danger };

/// A coloured rectangle (an Image without a picture).
engine::GameObject* Panel(const std::string& name, engine::GameObject* parent, engine::Vector2 pos,
                          engine::Vector2 size, engine::Color color);
/// A label in the body size and text colour unless told otherwise; returns its Text.
engine::Text* Label(const std::string& name, engine::GameObject* parent, engine::Vector2 pos,
                    engine::Vector2 size, const std::string& text, int fontSize = ui::type::kBody,
                    engine::Color color = ui::colors::kText);
/// A rounded button with a shadow and a caption (child "Text") that clicks audibly and runs
/// onClick (when given). Held down it is drawn pressed, not interactable it is drawn faded.
engine::GameObject* MakeButton(const std::string& name, engine::GameObject* parent,
                               engine::Vector2 pos, engine::Vector2 size,
                               const std::string& caption, std::function<void()> onClick,
                               ButtonStyle style = ButtonStyle::Primary);
/// A text input with a placeholder; returns its InputField.
engine::InputField* MakeInput(
    const std::string& name, engine::GameObject* parent, engine::Vector2 pos, engine::Vector2 size,
    const std::string& placeholder,
    engine::InputField::ContentType type = engine::InputField::ContentType::Standard);

}  // namespace scenes
