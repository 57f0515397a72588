#include "money/WooCommerceAPI.h"

#include "engine/Log.h"
#include "money/OrderCompletion.h"
#include "platform/Settings.h"
#include "platform/net/RemoteClient.h"

namespace money {

void WooCommerceAPI::Awake() {
  baseUrl = platform::AppSettings().Get("service_url") + "/v1/shop";
}

void WooCommerceAPI::ReadOrder(
    int32_t orderId, bool claim,
    std::function<void(platform::RemoteData::ShopAnswer, const records::ShopOrder&)> done) {
  // The callback is handed on whole, so the answer reaches the caller without passing through this
  // component.
  platform::Remote().ReadShopOrder(orderId, claim, std::move(done));
}

void WooCommerceAPI::UpdateOrderStatus(int32_t orderId) {
  OrderCompletion::Complete(orderId);
}

}  // namespace money
