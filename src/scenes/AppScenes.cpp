#include "scenes/AppScenes.h"

#include <functional>

#include "engine/SceneManager.h"
#include "games/dunk/ScoreManager.h"
#include "hub/Mainish.h"
#include "match/DunkManager.h"
#include "match/DunkMatchManager.h"
#include "match/Kingdunkmng.h"
#include "money/OrderCompletion.h"
#include "money/Purchase.h"
#include "net/Connectiontry.h"
#include "scenes/DunkScenes.h"
#include "scenes/MatchPanels.h"
#include "scenes/OverlayCanvas.h"
#include "scenes/SceneBuilders.h"
#include "scenes/StackScenes.h"
#include "scenes/Widgets.h"

namespace scenes {
namespace {

/// Every scene carries the overlay canvas; the first one built survives, later copies go.
void RegisterScene(const std::string& name, std::function<void()> builder) {
  engine::SceneManager::RegisterScene(name, [builder = std::move(builder)] {
    BuildOverlayCanvas();
    builder();
  });
}

DunkMatchParts PartsOf(const DunkSceneParts& p) {
  return {p.canvas, p.ball, p.scoreManager};
}

/// A paid dunk scene can be left at any time through a back button in its corner (the stake
/// was taken at the launch and stays lost).
match::DunkMatch* WithBackButton(match::DunkMatchManager* manager, const DunkSceneParts& p) {
  MakeButton("Back", p.canvas, {-430, 880}, {180, 110}, "Back",
             [manager] { manager->Mainscene(); });
  return manager;
}

/// What the connection watch re-runs once the connection is back.
void BindReruns() {
  net::Connectiontry::reruns.playerUpdate = [] {
    if (hub::Mainish::instance) hub::Mainish::instance->Updateserver();
  };
  net::Connectiontry::reruns.playerRead = [] {
    if (hub::Mainish::instance) hub::Mainish::instance->Readfromsercer();
  };
  net::Connectiontry::reruns.purchaseRead = [] {
    if (money::Purchase::instance) money::Purchase::instance->Readpurchaseserver();
  };
  net::Connectiontry::reruns.purchaseUpdate = [] {
    if (money::Purchase::instance) money::Purchase::instance->Updatepurchaaseserver();
  };
}

}  // namespace

void RegisterAppScenes() {
  BindReruns();
  RegisterScene(kFirstScene, BuildIntroscene);
  RegisterScene("LoginScene", BuildLoginScene);
  RegisterScene("Register", BuildRegister);
  RegisterScene("Mainscen", [] {
    BuildMainscen();
    // A claimed order whose completion did not reach the shop is completed now.
    money::OrderCompletion::CompleteRemembered();
  });
  RegisterScene("Leaderscene", BuildLeaderscene);
  RegisterScene("Dunk", [] {
    BuildDunkScene(DunkSceneKind::Dunk,
                   [](engine::GameObject* managerObject, const DunkSceneParts& p) {
                     return WithBackButton(
                         AddDunkManager(PaidDunkMember::DunkManager, managerObject, PartsOf(p)), p);
                   });
  });
  RegisterScene("KINGDUNK", [] {
    BuildDunkScene(DunkSceneKind::KingDunk,
                   [](engine::GameObject* managerObject, const DunkSceneParts& p) {
                     return WithBackButton(AddKingdunkmng(managerObject, PartsOf(p)), p);
                   });
  });
  RegisterScene("FreeDunk", [] { BuildDunkScene(DunkSceneKind::FreeDunk); });
  RegisterScene("Stack", [] { BuildStackScene(StackSceneKind::Stack); });
  RegisterScene("FreeStack", [] { BuildStackScene(StackSceneKind::FreeStack); });
  RegisterScene("F1", BuildTowerPlaceholder);
  // Launches from the hub land here until the games and screens have their own content.
  RegisterScene("Gamehistory", BuildGamehistory);
  RegisterScene("Skinstore", BuildSkinstore);
  RegisterScene(money::Purchase::kPaymentScene, BuildPaymentscene);
  RegisterScene(kSpinScene, BuildSpinscene);
  for (const char* name : {"FreeTower", "purchasehistory"})
    RegisterScene(name, [title = std::string(name)] { BuildPlaceholder(title); });
  RegisterScene("Intro", BuildIntroDiagnostic);
  RegisterScene("Allinone", BuildAllinone);
  RegisterScene("intro 1", BuildIntro1);
}

}  // namespace scenes
