#include "money/WooCommerceLoginManager.h"

#include "engine/Log.h"
#include "platform/net/RemoteClient.h"
#include "platform/net/RemoteData.h"

namespace money {

void WooCommerceLoginManager::Start() {
  username = platform::Remote().CurrentUserName();
  HandleUser(username);
}

void WooCommerceLoginManager::HandleUser(const std::string& name) {
  // The callback holds a copy of the name and not this component, so it can still log after the
  // scene is gone.
  platform::Remote().EnsureShopAccount([name](platform::RemoteData::ShopAnswer a) {
    if (a == platform::RemoteData::ShopAnswer::Done)
      engine::Debug::Log("Shop account ready: " + name);
    else
      engine::Debug::LogError(
          "Error checking user existence: the service could not reach the shop");
  });
}

}  // namespace money
