/*
 * Runs the free-game buttons through one launch step that takes the counter as a member pointer.
 * The count rises before the write, so the tower and stack counts go out with it, and a refused
 * launch changes nothing.
 */
#include "hub/Freegames.h"

#include "engine/SceneManager.h"
#include "hub/Mainish.h"
#include "records/SceneNames.h"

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
  Launch(&Mainish::s00, records::scene::kFreeTower);
}

void Freegames::Dunkfree() {
  Launch(&Mainish::d00, records::scene::kFreeDunk);
}

void Freegames::Stackfree() {
  Launch(&Mainish::c00, records::scene::kFreeStack);
}

}  // namespace hub
