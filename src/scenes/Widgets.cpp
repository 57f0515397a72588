#include "scenes/Widgets.h"

namespace scenes {

using engine::GameObject;

GameObject* Panel(const std::string& name, GameObject* parent, engine::Vector2 pos,
                  engine::Vector2 size, engine::Color color) {
  GameObject* o = GameObject::CreateUI(name, parent, pos, size);
  o->AddComponent<engine::Image>()->color = color;
  return o;
}

engine::Text* Label(const std::string& name, GameObject* parent, engine::Vector2 pos,
                    engine::Vector2 size, const std::string& text, int fontSize,
                    engine::Color color) {
  auto* t = GameObject::CreateUI(name, parent, pos, size)->AddComponent<engine::Text>();
  t->text = text;
  t->fontSize = fontSize;
  t->maxFontSize = fontSize;
  t->color = color;
  return t;
}

GameObject* MakeButton(const std::string& name, GameObject* parent, engine::Vector2 pos,
                       engine::Vector2 size, const std::string& caption,
                       std::function<void()> onClick) {
  GameObject* o = Panel(name, parent, pos, size, {0.95f, 0.75f, 0.2f, 1});
  auto* button = o->AddComponent<engine::Button>();
  if (onClick) button->onClick.AddListener(std::move(onClick));
  Label("Text", o, {0, 0}, size, caption, 44);
  return o;
}

engine::InputField* MakeInput(const std::string& name, GameObject* parent, engine::Vector2 pos,
                              engine::Vector2 size, const std::string& placeholder,
                              engine::InputField::ContentType type) {
  GameObject* o = Panel(name, parent, pos, size, engine::Color::white());
  auto* f = o->AddComponent<engine::InputField>();
  f->placeholder = placeholder;
  f->contentType = type;
  return f;
}

}  // namespace scenes
