/*
 * Keeps a single order id in the preferences from its acknowledged credit until the shop gives a
 * final answer to its completion. Complete's answer clears the id, while a missing answer leaves
 * it for CompleteRemembered to send again.
 */
#include "money/OrderCompletion.h"

#include <string>

#include "engine/Log.h"
#include "platform/PreferencesStore.h"
#include "platform/RemoteClient.h"
#include "platform/RemoteData.h"

namespace money::OrderCompletion {
namespace {

constexpr const char* kKey = "PendingOrderCompletion";

const char* Reason(platform::RemoteData::ShopAnswer a) {
  using A = platform::RemoteData::ShopAnswer;
  return a == A::NotFound  ? "the order is not this player's"
         : a == A::Refused ? "the order was not claimed by this player"
                           : "no answer from the service";
}

}  // namespace

void Remember(int32_t orderId) {
  platform::PlayerPrefs::SetInt(kKey, orderId);
  platform::PlayerPrefs::Save();
}

bool Remembers(int32_t orderId) {
  // Without the HasKey test, an empty slot would match order id 0 through GetInt's default.
  return platform::PlayerPrefs::HasKey(kKey) && platform::PlayerPrefs::GetInt(kKey, 0) == orderId;
}

void Complete(int32_t orderId) {
  platform::Remote().CompleteShopOrder(orderId, [orderId](platform::RemoteData::ShopAnswer a) {
    using A = platform::RemoteData::ShopAnswer;
    if (a == A::Done) {
      engine::Debug::Log("Order status updated successfully.");
    } else {
      engine::Debug::LogError(std::string("Error updating order status: ") + Reason(a));
      // Only a missing answer is worth trying again; a refusal will not change.
      if (a == A::Failed) return;
    }
    // There is one slot, and Remember may have overwritten it while this request was out. If 12 is
    // stored when the answer for 11 arrives, 12 must stay.
    if (Remembers(orderId)) {
      platform::PlayerPrefs::DeleteKey(kKey);
      platform::PlayerPrefs::Save();
    }
  });
}

void CompleteRemembered() {
  if (!platform::PlayerPrefs::HasKey(kKey)) return;
  Complete(platform::PlayerPrefs::GetInt(kKey, 0));
}

}  // namespace money::OrderCompletion
