#include "accounts/Sessionid.h"
#include "scenes/SceneBuilders.h"
#include "scenes/UiKit.h"
#include "ui/Texts.h"

namespace scenes {

void BuildSessionHolder() {
  // Full-screen without a background: it draws nothing until its panel is shown, and then above
  // everything, the overlay's busy message included: the session has ended, and its button is
  // the only way on.
  engine::GameObject* root = engine::GameObject::CreateUI("Session", nullptr, {0, 0}, {1080, 1920});
  root->AddComponent<engine::Canvas>()->sortingOrder = 200;
  auto* holder = root->AddComponent<accounts::Sessionid>();
  holder->Samesession = ui::Notice("Samesession", root, "", [holder] { holder->QuitGame(); });
  SaySessionTexts(root);
}

void SaySessionTexts(engine::GameObject* root) {
  ui::SayCaptions(
      root, {{"Samesession/Box/Message", "This account has been signed in on another device."},
             {"Samesession/Close/Text", "OK"}});
}

}  // namespace scenes
