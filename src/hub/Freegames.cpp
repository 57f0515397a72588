#include "hub/Freegames.h"

#include "engine/SceneManager.h"
#include "hub/Mainish.h"

namespace hub {
namespace {

void Launch(int32_t Mainish::*playedCounter, const char* scene) {
  Mainish* hub = Mainish::instance;
  if (!hub || !hub->LaunchAllowed()) return;
  hub->*playedCounter += 1;
  hub->Updateserver();
  engine::SceneManager::LoadScene(scene);
}

}  // namespace

void Freegames::Towerfree() {
  Launch(&Mainish::s00, "FreeTower");
}

void Freegames::Dunkfree() {
  Launch(&Mainish::d00, "FreeDunk");
}

void Freegames::Stackfree() {
  Launch(&Mainish::c00, "FreeStack");
}

}  // namespace hub
