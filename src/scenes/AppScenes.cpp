#include "scenes/AppScenes.h"

#include <functional>
#include <optional>
#include <set>
#include <vector>

#include "accounts/Sessionid.h"
#include "engine/Runtime.h"
#include "engine/SceneManager.h"
#include "games/dunk/ScoreManager.h"
#include "hub/Mainish.h"
#include "match/DunkManager.h"
#include "match/DunkMatchManager.h"
#include "match/Kingdunkmng.h"
#include "money/OrderClaim.h"
#include "money/OrderCompletion.h"
#include "money/Purchase.h"
#include "money/Withdraw.h"
#include "net/GuardedOperation.h"
#include "platform/DeepLinks.h"
#include "platform/net/RemoteClient.h"
#include "records/SceneNames.h"
#include "scenes/DunkScenes.h"
#include "scenes/MatchPanels.h"
#include "scenes/MatchScenes.h"
#include "scenes/OverlayCanvas.h"
#include "scenes/SceneBuilders.h"
#include "scenes/StackScenes.h"
#include "scenes/TowerScenes.h"
#include "scenes/UiKit.h"
#include "scenes/Widgets.h"
#include "ui/Texts.h"

namespace scenes {
namespace {

/// Every scene carries the overlay canvas; the first one built survives, later copies go. The
/// screens a scene builds, laid out left to right, are put in the reading order of the app's
/// language (screens that outlive a load were put in order when they were built).
void RegisterScene(const std::string& name, std::function<void()> builder) {
  engine::SceneManager::RegisterScene(name, [builder = std::move(builder)] {
    BuildOverlayCanvas();
    std::set<const engine::GameObject*> before;
    for (const auto& o : engine::Runtime::Current()->objects())
      if (o && !o->parent()) before.insert(o.get());
    builder();
    std::vector<engine::GameObject*> built;
    for (const auto& o : engine::Runtime::Current()->objects())
      if (o && !o->parent() && o->rectTransform() && !before.count(o.get()))
        built.push_back(o.get());
    for (engine::GameObject* root : built) ui::InReadingOrder(root);
  });
}

// A re-run of one screen's operation: false when the screen is gone.
template <class Screen>
std::function<bool()> OnScreen(void (Screen::*operation)()) {
  return [operation] {
    if (!Screen::instance) return false;
    (Screen::instance->*operation)();
    return true;
  };
}

/// What the connection watch re-runs once the connection is back; what ends the session when
/// the server no longer knows it; what a quit waits for.
void BindReruns() {
  net::Connectiontry::reruns = {OnScreen(&hub::Mainish::Updateserver),
                                OnScreen(&hub::Mainish::Readfromsercer),
                                OnScreen(&money::Purchase::Updatepurchaaseserver),
                                OnScreen(&money::Purchase::Readpurchaseserver),
                                OnScreen(&money::Withdraw::Updatecardonserver),
                                OnScreen(&money::Withdraw::Readcaronserver)};
  platform::SetSessionLostHandler([] {
    if (accounts::Sessionid::Instance) accounts::Sessionid::Instance->EndSession();
  });
  // A quit waits a moment for writes on their way, unless the session they went under was
  // refused: then none of them can land. It waits for a ticket or a match result on its way
  // whatever the session: the ticket authorises those.
  engine::Runtime::Current()->quitHold = [] {
    const accounts::Sessionid* holder = accounts::Sessionid::Instance;
    const hub::Mainish* hub = hub::Mainish::instance;
    return (net::GuardedWritePending() && !(holder && holder->sessionEnded)) ||
           (hub && hub->BookingsPending());
  };
}

}  // namespace

void RegisterAppScenes() {
  BindReruns();
  // Without the overlay canvas: its connection watch has nothing to reach.
  engine::SceneManager::RegisterScene(kStartProblemScene, BuildStartproblem);
  RegisterScene(kFirstScene, BuildIntroscene);
  RegisterScene(records::scene::kLoginScene, BuildLoginScene);
  RegisterScene(records::scene::kRegister, BuildRegister);
  RegisterScene(records::scene::kMainscen, BuildMainscen);
  // Once the hub is open (its objects awake): a credited order whose completion did not reach
  // the shop is completed, and an order whose claim or credit did not reach the server, or
  // whose return link no checkout took, is claimed (again).
  engine::Runtime::Current()->AddSceneLoadedListener([](const std::string& scene) {
    if (!engine::SceneManager::SameSceneName(scene, records::scene::kMainscen)) return;
    money::OrderCompletion::CompleteRemembered();
    if (std::optional<std::string> link = platform::DeepLinks::TakePending())
      money::OrderClaim::KeepReturned(*link);
    money::OrderClaim::Resume();
  });
  RegisterScene(records::scene::kLeaderscene, BuildLeaderscene);
  RegisterScene(records::scene::kDunk, BuildPaidDunkScene);
  RegisterScene(records::scene::kKingDunk, BuildKingDunkScene);
  RegisterScene(records::scene::kFreeDunk, [] { BuildDunkScene(DunkSceneKind::FreeDunk); });
  RegisterScene(records::scene::kStack, [] { BuildStackScene(StackSceneKind::Stack); });
  RegisterScene(records::scene::kFreeStack, [] { BuildStackScene(StackSceneKind::FreeStack); });
  RegisterScene(records::scene::kTower, [] { BuildTowerScene(TowerSceneKind::F1); });
  RegisterScene(records::scene::kFreeTower, [] { BuildTowerScene(TowerSceneKind::FreeTower); });
  RegisterScene(records::scene::kGamehistory, BuildGamehistory);
  RegisterScene(records::scene::kSkinstore, BuildSkinstore);
  RegisterScene(money::Purchase::kPaymentScene, BuildPaymentscene);
  RegisterScene(records::scene::kPurchasehistory, BuildPurchasehistory);
  RegisterScene(kSpinScene, BuildSpinscene);
  RegisterScene(records::scene::kIntro, BuildIntroDiagnostic);
  RegisterScene(records::scene::kAllinone, BuildAllinone);
  RegisterScene(records::scene::kIntro1, BuildIntro1);
}

}  // namespace scenes
