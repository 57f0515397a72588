#include "accounts/Gotomainscene.h"
#include "engine/GameObject.h"
#include "scenes/MatchPanels.h"
#include "scenes/SceneBuilders.h"
#include "scenes/UiKit.h"
#include "ui/Texts.h"

namespace scenes {
namespace {

using engine::GameObject;

// Returns the canvas so that callers can put their own parts on it.
GameObject* PlaceholderCanvas(const std::string& title) {
  GameObject* canvas = ui::Canvas();
  Label("Title", canvas, {0, 300}, {900, 160}, title, 72);
  auto* back = canvas->AddComponent<accounts::Gotomainscene>();
  MakeButton("Back", canvas, {0, -700}, {360, 120}, ::ui::Say("Back"),
             [back] { back->Mainscene(); });
  return canvas;
}

}  // namespace

void BuildPlaceholder(const std::string& title) {
  PlaceholderCanvas(title);
}

void BuildStackPlaceholder() {
  GameObject* canvas = PlaceholderCanvas("Stack");
  // The score is a child of this group, so it disappears with the gameplay when the manager hides
  // it at the end.
  GameObject* gameplay = ui::Group("Gameplay", canvas);
  engine::Text* score = Label("Score", gameplay, {0, 700}, {400, 180}, "0", ui::type::kFigure);
  constexpr int32_t kWinscore = 15;
  AddStackmanager(GameObject::Create("GameManager"), canvas, gameplay, score, kWinscore);
}

void BuildTowerPlaceholder() {
  GameObject* canvas = PlaceholderCanvas("F1");
  GameObject* crane = Panel("crane", canvas, {0, 700}, {300, 80}, {0.4f, 0.4f, 0.45f, 1});
  GameObject* managerObject = GameObject::Create("Winmanager");
  managerObject->tag = "Winmanager";  // the cubes find their manager by this tag
  AddWinmanager(managerObject, canvas, crane);
}

}  // namespace scenes
