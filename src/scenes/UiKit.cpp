#include "scenes/UiKit.h"

namespace scenes::ui {
namespace {

constexpr Vector2 kScreen{1080, 1920};

}  // namespace

GameObject* Canvas(const std::string& name, int sortingOrder) {
  GameObject* canvas = Panel(name, nullptr, {0, 0}, kScreen, colors::kBackground);
  canvas->GetComponent<engine::Image>()->raycastTarget = false;
  canvas->AddComponent<engine::Canvas>()->sortingOrder = sortingOrder;
  return canvas;
}

GameObject* Group(const std::string& name, GameObject* parent) {
  return GameObject::CreateUI(name, parent, {0, 0}, kScreen);
}

GameObject* Hidden(GameObject* obj) {
  obj->SetActive(false);
  return obj;
}

GameObject* Picture(const std::string& name, GameObject* parent, Vector2 pos, Vector2 size,
                    const std::string& sprite) {
  GameObject* obj = GameObject::CreateUI(name, parent, pos, size);
  obj->AddComponent<engine::Image>()->sprite = sprite;
  return obj;
}

GameObject* Notice(const std::string& name, GameObject* parent, const std::string& message,
                   std::function<void()> onClose, const std::string& closeCaption) {
  GameObject* shade = Hidden(Panel(name, parent, {0, 0}, kScreen, colors::kShade));
  GameObject* box = Panel("Box", shade, {0, 0}, {900, 560}, colors::kPanel);
  Label("Message", box, {0, 90}, {820, 300}, message)->wordWrap = true;
  if (!onClose) onClose = [shade] { shade->SetActive(false); };
  MakeButton("Close", shade, {0, -180}, {360, 120}, closeCaption, std::move(onClose));
  return shade;
}

GameObject* Busy(const std::string& name, GameObject* parent, Vector2 pos,
                 const std::string& caption) {
  GameObject* strip = Hidden(Panel(name, parent, pos, {600, 140}, colors::kShade));
  Label("Text", strip, {0, 0}, {560, 120}, caption, 44, engine::Color::white());
  return strip;
}

}  // namespace scenes::ui
