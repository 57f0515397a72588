#include "accounts/Gotomainscene.h"
#include "scenes/SceneBuilders.h"
#include "scenes/UiKit.h"

namespace scenes {

void BuildPlaceholder(const std::string& title) {
  engine::GameObject* canvas = ui::Canvas();
  Label("Title", canvas, {0, 300}, {900, 160}, title, 72);
  auto* back = canvas->AddComponent<accounts::Gotomainscene>();
  MakeButton("Back", canvas, {0, -700}, {360, 120}, "Back", [back] { back->Mainscene(); });
}

}  // namespace scenes
