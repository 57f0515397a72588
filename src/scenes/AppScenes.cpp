#include "scenes/AppScenes.h"

#include "engine/GameObject.h"
#include "engine/SceneManager.h"
#include "engine/Widgets.h"
#include "scenes/DunkScenes.h"

namespace scenes {
namespace {

void BuildIntroscene() {
  using engine::GameObject;
  GameObject* canvas = GameObject::CreateUI("Canvas", nullptr, {0, 0}, {1080, 1920});
  GameObject* title = GameObject::CreateUI("Title", canvas, {0, 300}, {900, 160});
  auto* text = title->AddComponent<engine::Text>();
  text->text = "Corvex";
  text->fontSize = 96;
}

}  // namespace

void RegisterAppScenes() {
  engine::SceneManager::RegisterScene(kFirstScene, BuildIntroscene);
  RegisterFreeDunkScene();
}

}  // namespace scenes
