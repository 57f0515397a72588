/*
 * Holds the ids of orders awaiting completion as one text in the preferences and sends their
 * completions to the remote service. No list stays in memory between calls: a change reads the
 * stored text, edits a copy and writes it back whole. The answer to a completion comes in a
 * callback, which reads the list afresh because other orders may have been added or dropped since
 * the request went out.
 */
#include "money/OrderCompletion.h"

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "engine/Log.h"
#include "platform/PreferencesStore.h"
#include "platform/net/RemoteClient.h"
#include "platform/net/RemoteData.h"
#include "records/TextParts.h"

namespace money::OrderCompletion {
namespace {

constexpr const char* kKey = "PendingOrderCompletion";

const char* Reason(platform::RemoteData::ShopAnswer a) {
  using A = platform::RemoteData::ShopAnswer;
  return a == A::NotFound  ? "the order is not this player's"
         : a == A::Refused ? "the order was not claimed by this player"
                           : "no answer from the service";
}

// Stored as the order ids separated by commas (a single id stored as a whole number, as an
// earlier version kept it, still reads).

std::vector<int32_t> Waiting() {
  if (!platform::PlayerPrefs::HasKey(kKey)) return {};
  const std::string text =
      platform::PlayerPrefs::GetString(kKey, std::to_string(platform::PlayerPrefs::GetInt(kKey)));
  std::vector<int32_t> ids;
  // A part that is not a number is skipped: "12,x,15" gives 12 and 15, and the next Put stores
  // just those two.
  for (std::string_view part : records::Split(text, ','))
    if (std::optional<int32_t> id = records::ParseInt32(part)) ids.push_back(*id);
  return ids;
}

void Put(const std::vector<int32_t>& ids) {
  // An empty list removes the key, so Waiting then stops at its HasKey test.
  if (ids.empty()) {
    platform::PlayerPrefs::DeleteKey(kKey);
  } else {
    std::string text;
    for (int32_t id : ids) text += (text.empty() ? "" : ",") + std::to_string(id);
    platform::PlayerPrefs::SetString(kKey, text);
  }
  platform::PlayerPrefs::Save();
}

}  // namespace

void Remember(int32_t orderId) {
  std::vector<int32_t> ids = Waiting();
  if (std::find(ids.begin(), ids.end(), orderId) == ids.end()) ids.push_back(orderId);
  Put(ids);
}

bool Remembers(int32_t orderId) {
  const std::vector<int32_t> ids = Waiting();
  return std::find(ids.begin(), ids.end(), orderId) != ids.end();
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
    std::vector<int32_t> ids = Waiting();
    // Reached on Done, NotFound and Refused. For an order that was not remembered nothing is
    // erased, and the preferences are left unwritten.
    if (std::erase(ids, orderId) > 0) Put(ids);
  });
}

void CompleteRemembered() {
  // Waiting returns its own copy, so callbacks that rewrite the stored list do not disturb this
  // loop.
  for (int32_t id : Waiting()) Complete(id);
}

}  // namespace money::OrderCompletion
