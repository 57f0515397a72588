#include "scenes/UiKit.h"

namespace scenes::ui {
namespace {

constexpr Vector2 kScreen{1080, 1920};
constexpr Vector2 kFieldSize{820, 120};

engine::Image* Fill(GameObject* obj, engine::Color color) {
  auto* image = obj->AddComponent<engine::Image>();
  image->color = color;
  return image;
}

}  // namespace

GameObject* Canvas(const std::string& name) {
  GameObject* canvas = GameObject::CreateUI(name, nullptr, {0, 0}, kScreen);
  Fill(canvas, colors::kBackground)->raycastTarget = false;
  return canvas;
}

GameObject* Group(const std::string& name, GameObject* parent) {
  return GameObject::CreateUI(name, parent, {0, 0}, kScreen);
}

GameObject* Panel(const std::string& name, GameObject* parent, Vector2 pos, Vector2 size, engine::Color color,
                  bool shown) {
  GameObject* panel = GameObject::CreateUI(name, parent, pos, size);
  Fill(panel, color);
  panel->SetActive(shown);
  return panel;
}

GameObject* Picture(const std::string& name, GameObject* parent, Vector2 pos, Vector2 size,
                    const std::string& sprite, bool shown) {
  GameObject* obj = GameObject::CreateUI(name, parent, pos, size);
  obj->AddComponent<engine::Image>()->sprite = sprite;
  obj->SetActive(shown);
  return obj;
}

engine::Text* Label(const std::string& name, GameObject* parent, Vector2 pos, Vector2 size, const std::string& text,
                    int fontSize) {
  auto* label = GameObject::CreateUI(name, parent, pos, size)->AddComponent<engine::Text>();
  label->text = text;
  label->fontSize = fontSize;
  label->maxFontSize = fontSize;
  label->color = colors::kText;
  return label;
}

engine::InputField* Input(const std::string& name, GameObject* parent, Vector2 pos, const std::string& placeholder,
                          engine::InputField::ContentType type) {
  GameObject* obj = GameObject::CreateUI(name, parent, pos, kFieldSize);
  Fill(obj, colors::kField);
  auto* field = obj->AddComponent<engine::InputField>();
  field->placeholder = placeholder;
  field->contentType = type;
  return field;
}

engine::Button* Button(const std::string& name, GameObject* parent, Vector2 pos, Vector2 size,
                       const std::string& caption, std::function<void()> onClick) {
  GameObject* obj = GameObject::CreateUI(name, parent, pos, size);
  Fill(obj, colors::kButton);
  auto* button = obj->AddComponent<engine::Button>();
  button->onClick.AddListener(std::move(onClick));
  Label("Text", obj, {0, 0}, size, caption, 40)->color = engine::Color::black();
  return button;
}

GameObject* Notice(const std::string& name, GameObject* parent, const std::string& message,
                   std::function<void()> onClose, const std::string& closeCaption) {
  GameObject* shade = Panel(name, parent, {0, 0}, kScreen, colors::kShade, false);
  GameObject* box = Panel("Box", shade, {0, 0}, {900, 560});
  Label("Message", box, {0, 90}, {820, 300}, message);
  if (!onClose) onClose = [shade] { shade->SetActive(false); };
  Button("Close", shade, {0, -180}, {360, 120}, closeCaption, std::move(onClose));
  return shade;
}

}  // namespace scenes::ui
