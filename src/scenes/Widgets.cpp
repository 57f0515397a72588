/*
 * Builds the basic screen objects: each function creates a UI object under its parent, adds the
 * components it needs and sets their look. MakeButton and MakeInput start from Panel, so their
 * face is an Image that callers can restyle afterwards. Panel and MakeButton return the object,
 * while Label and MakeInput return the component, since text and input are what callers go on to
 * work with.
 */
#include "scenes/Widgets.h"

#include <algorithm>

#include "engine/AudioSource.h"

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
  // The maximum equals the font size, so turning on best fit later can only shrink the text, not
  // enlarge it.
  t->maxFontSize = fontSize;
  t->color = color;
  return t;
}

GameObject* MakeButton(const std::string& name, GameObject* parent, engine::Vector2 pos,
                       engine::Vector2 size, const std::string& caption,
                       std::function<void()> onClick, ButtonStyle style) {
  const engine::Color face = style == ButtonStyle::Primary     ? ui::colors::kPrimary
                             : style == ButtonStyle::Secondary ? ui::colors::kSecondary
                                                               : ui::colors::kDanger;
  GameObject* o = Panel(name, parent, pos, size, face);
  auto* image = o->GetComponent<engine::Image>();
  // The radius is capped at half the height, where the ends become half circles: a button 40 high
  // gets at most 20, even if kButtonRadius is larger.
  image->cornerRadius = std::min(ui::space::kButtonRadius, size.y / 2);
  image->shadow = true;
  auto* button = o->AddComponent<engine::Button>();
  // The source sits on the button's own object, so the pointer captured below lives as long as the
  // button that uses it.
  auto* sound = o->AddComponent<engine::AudioSource>();
  // The click sounds first, before an action that may leave the scene.
  button->onClick.AddListener([sound] { sound->PlayOneShot("Sounds/click"); });
  // An empty function is left out, because calling one would throw; such a button only clicks.
  if (onClick) button->onClick.AddListener(std::move(onClick));
  auto* text =
      Label("Text", o, {0, 0}, {size.x - 2 * ui::space::kUnit, size.y}, caption, ui::type::kBody,
            style == ButtonStyle::Danger ? ui::colors::kText : ui::colors::kTextOnBright);
  // A long caption shrinks to fit its button rather than spill out of it.
  text->resizeTextForBestFit = true;
  text->minFontSize = ui::type::kMinimum;
  return o;
}

engine::InputField* MakeInput(const std::string& name, GameObject* parent, engine::Vector2 pos,
                              engine::Vector2 size, const std::string& placeholder,
                              engine::InputField::ContentType type) {
  GameObject* o = Panel(name, parent, pos, size, engine::Color::white());
  o->GetComponent<engine::Image>()->cornerRadius = 2 * ui::space::kUnit;
  auto* f = o->AddComponent<engine::InputField>();
  f->placeholder = placeholder;
  f->contentType = type;
  return f;
}

}  // namespace scenes
