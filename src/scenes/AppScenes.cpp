#include "scenes/AppScenes.h"

#include <functional>

#include "engine/SceneManager.h"
#include "hub/Mainish.h"
#include "net/Connectiontry.h"
#include "scenes/DunkScenes.h"
#include "scenes/OverlayCanvas.h"
#include "scenes/SceneBuilders.h"

namespace scenes {
namespace {

/// Every scene carries the overlay canvas; the first one built survives, later copies go.
void RegisterScene(const std::string& name, std::function<void()> builder) {
  engine::SceneManager::RegisterScene(name, [builder = std::move(builder)] {
    BuildOverlayCanvas();
    builder();
  });
}

/// What the connection watch re-runs once the connection is back.
void BindReruns() {
  net::Connectiontry::reruns.playerUpdate = [] {
    if (hub::Mainish::instance) hub::Mainish::instance->Updateserver();
  };
  net::Connectiontry::reruns.playerRead = [] {
    if (hub::Mainish::instance) hub::Mainish::instance->Readfromsercer();
  };
}

}  // namespace

void RegisterAppScenes() {
  BindReruns();
  RegisterScene(kFirstScene, BuildIntroscene);
  RegisterScene("LoginScene", BuildLoginScene);
  RegisterScene("Register", BuildRegister);
  RegisterScene("Mainscen", BuildMainscen);
  RegisterScene("Leaderscene", BuildLeaderscene);
  // Launches from the hub land here until the games and screens have their own content.
  for (const char* name : {"Dunk", "F1", "Stack", "KINGDUNK", "FreeTower", "FreeStack",
                           "Gamehistory", "purchasehistory"})
    RegisterScene(name, [title = std::string(name)] { BuildPlaceholder(title); });
  RegisterScene("FreeDunk", [] { BuildDunkScene(DunkSceneKind::FreeDunk); });
  RegisterScene("Intro", BuildIntroDiagnostic);
  RegisterScene("Allinone", BuildAllinone);
  RegisterScene("intro 1", BuildIntro1);
}

}  // namespace scenes
