#include "scenes/AppScenes.h"

#include "engine/SceneManager.h"
#include "scenes/SceneBuilders.h"

namespace scenes {

void RegisterAppScenes() {
  using engine::SceneManager::RegisterScene;
  RegisterScene(kFirstScene, BuildIntroscene);
  RegisterScene("LoginScene", BuildLoginScene);
  RegisterScene("Register", BuildRegister);
  RegisterScene("Mainscen", BuildMainscen);
  // Launches from the hub land here until the games and screens have their own content.
  for (const char* name : {"Dunk", "F1", "Stack", "KINGDUNK", "FreeTower", "FreeDunk", "FreeStack", "Leaderscene",
                           "Gamehistory", "purchasehistory"})
    RegisterScene(name, [title = std::string(name)] { BuildPlaceholder(title); });
  RegisterScene("Intro", BuildIntroDiagnostic);
  RegisterScene("Allinone", BuildAllinone);
  RegisterScene("intro 1", BuildIntro1);
}

}  // namespace scenes
