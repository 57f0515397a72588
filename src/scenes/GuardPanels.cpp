/*
 * Adds ready-made controls to a notice or panel that the caller already owns. One builder gives a
 * notice two buttons without click actions of their own and hands them to its update component.
 * The other puts two hidden result labels under a panel and links their checker to the panel's
 * purchase component.
 */
#include "engine/GameObject.h"
#include "engine/Widgets.h"
#include "net/IPChecker.h"
#include "net/Needupdate.h"
#include "net/VPNBUY.h"
#include "scenes/SceneBuilders.h"
#include "scenes/UiKit.h"
#include "ui/Texts.h"

namespace scenes {

using engine::GameObject;

void BuildUpdateButtons(GameObject* notice) {
  // The buttons go into the notice's first child when it has one, otherwise straight onto the
  // notice.
  GameObject* box = notice->children().empty() ? notice : notice->children().front();
  auto* update = notice->AddComponent<net::Needupdate>();
  update->openUrlButton =
      MakeButton("UpdatePage", box, {-220, -60}, {400, 110}, ::ui::Say("Update page"), {})
          ->GetComponent<engine::Button>();
  GameObject* download =
      MakeButton("Download", box, {220, -60}, {400, 110}, ::ui::Say("Download"), {});
  update->downloadButton = download->GetComponent<engine::Button>();
  // The caption shows how far the download has come.
  update->progressText = download->GetComponentInChildren<engine::Text>();
}

void BuildLocationCheck(GameObject* panel) {
  GameObject* checker = GameObject::CreateUI("IPChecker", panel, {0, -535}, {900, 70});
  auto* ip = checker->AddComponent<net::IPChecker>();
  // Both labels fill the same rectangle, so showing the two together would overlap them.
  ip->IPLabel = ui::Hidden(Label("IPLabel", checker, {0, 0}, {900, 70},
                                 ::ui::Say("Connection checked: you can pay."), 32)
                               ->gameObject());
  ip->IPLabel2 = ui::Hidden(
      Label("IPLabel2", checker, {0, 0}, {900, 70},
            ::ui::Say("Turn off your VPN: the shop's payment page works only from Iran."), 32)
          ->gameObject());
  panel->AddComponent<net::VPNBUY>()->iPChecker = ip;
}

}  // namespace scenes
