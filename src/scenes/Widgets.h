#pragma once
// Small builders of the screen objects scenes are made of, so every scene lays out its panels,
// labels, buttons and inputs the same way.

#include <functional>
#include <string>

#include "engine/GameObject.h"
#include "engine/Math.h"
#include "engine/Widgets.h"

namespace scenes {

/// A coloured rectangle (an Image without a picture).
engine::GameObject* Panel(const std::string& name, engine::GameObject* parent, engine::Vector2 pos,
                          engine::Vector2 size, engine::Color color);
/// A label; returns its Text.
engine::Text* Label(const std::string& name, engine::GameObject* parent, engine::Vector2 pos,
                    engine::Vector2 size, const std::string& text, int fontSize = 44,
                    engine::Color color = engine::Color::black());
/// A button with a caption (child "Text") that runs onClick (when given).
engine::GameObject* MakeButton(const std::string& name, engine::GameObject* parent,
                               engine::Vector2 pos, engine::Vector2 size,
                               const std::string& caption, std::function<void()> onClick);
/// A text input with a placeholder; returns its InputField.
engine::InputField* MakeInput(
    const std::string& name, engine::GameObject* parent, engine::Vector2 pos, engine::Vector2 size,
    const std::string& placeholder,
    engine::InputField::ContentType type = engine::InputField::ContentType::Standard);

}  // namespace scenes
