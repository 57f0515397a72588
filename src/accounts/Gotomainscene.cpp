/*
 * Leaves the current scene for the main one when the button calls it.
 */
#include "accounts/Gotomainscene.h"

#include "engine/SceneManager.h"
#include "records/SceneNames.h"

namespace accounts {

void Gotomainscene::Mainscene() {
  engine::SceneManager::LoadScene(records::scene::kMainscen);
}

}  // namespace accounts
