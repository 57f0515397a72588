#include "accounts/Gotomainscene.h"

#include "engine/SceneManager.h"

namespace accounts {

void Gotomainscene::Mainscene() {
  engine::SceneManager::LoadScene("mainscen");
}

}  // namespace accounts
