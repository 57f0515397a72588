#include "money/OrderClaim.h"

#include <optional>
#include <string>

#include "engine/Log.h"
#include "engine/SceneManager.h"
#include "money/OrderCompletion.h"
#include "money/PaymentManager.h"
#include "money/Purchase.h"
#include "net/CanvasMessageManager.h"
#include "net/GuardedOperation.h"
#include "platform/PreferencesStore.h"
#include "platform/net/RemoteClient.h"
#include "records/GoldPacks.h"
#include "records/ShopOrder.h"
#include "records/TextParts.h"

namespace money::OrderClaim {
namespace {

using ShopAnswer = platform::RemoteData::ShopAnswer;
using platform::PlayerPrefs::Store;

// Stored as entries "user:order:credited" (credited 0 or 1) separated by commas.

void Put(const std::vector<Kept>& kept) {
  if (kept.empty()) {
    platform::PlayerPrefs::DeleteKey(kKey);
    return;
  }
  std::string text;
  for (const Kept& k : kept) {
    if (!text.empty()) text += ',';
    text +=
        std::to_string(k.userId) + ':' + std::to_string(k.orderId) + ':' + (k.credited ? '1' : '0');
  }
  platform::PlayerPrefs::SetString(kKey, text);
}

/// Removes the signed-in player's order from the kept ones (nothing is saved).
void Remove(int32_t orderId) {
  const int32_t user = platform::Remote().CurrentUserId();
  std::vector<Kept> kept = Load();
  std::erase_if(kept, [&](const Kept& k) { return k.userId == user && k.orderId == orderId; });
  Put(kept);
}

/// Whether the Purchase chain is free to credit a kept order now: no checkout is open (its
/// chosen pack is the chain's) and no credit is on its way through the chain.
bool ChainFree() {
  const Purchase* p = Purchase::instance;
  return p && net::CanvasMessageManager::Instance && !p->resumedcredit &&
         !engine::SceneManager::IsActiveScene(Purchase::kPaymentScene) &&
         !net::RetryFlagRaised(&net::Connectiontry::purchasereadf) &&
         !net::RetryFlagRaised(&net::Connectiontry::purchaseupdatef);
}

/// Whether this run has credited the order (its credit is then on its way in the hub's write).
bool CreditedHere(int32_t orderId) {
  return Purchase::instance && Purchase::instance->creditedorders.count(orderId);
}

void Reclaimed(const Kept& k, ShopAnswer answer, const records::ShopOrder& order) {
  if (Purchase::instance) Purchase::instance->reclaiming = false;
  if (platform::Remote().CurrentUserId() != k.userId) return;  // signed out meanwhile
  const std::string id = std::to_string(k.orderId);
  switch (answer) {
    case ShopAnswer::Failed:
      return;  // kept for the next time the hub opens
    case ShopAnswer::NotFound:
      engine::Debug::LogWarning("Kept order " + id + " is not this player's; it was dropped.");
      Forget(k.orderId);
      break;
    case ShopAnswer::Refused:
      if (k.credited) {
        // Its credit reached the server in an earlier run: only the completion is left.
        Written(k.orderId);
        OrderCompletion::Complete(k.orderId);
      } else {
        engine::Debug::LogWarning("Kept order " + id + " cannot be claimed; it was dropped.");
        Forget(k.orderId);
      }
      break;
    case ShopAnswer::Done: {
      std::optional<records::GoldPack> pack = records::PaidPack(order);
      if (!pack) {
        engine::Debug::LogWarning("Kept order " + id + " is not one paid pack; it was dropped.");
        Forget(k.orderId);
        break;
      }
      if (!ChainFree()) return;  // a checkout opened meanwhile: the next opening of the hub
      engine::Debug::Log("Kept order " + id + " claimed again: crediting it.");
      Purchase* p = Purchase::instance;
      net::CanvasMessageManager::Instance->paidcoin = pack->gold;
      p->addcoin = pack->gold;
      p->crediting = true;
      p->productId = pack->productId;
      p->ordertext = id;
      p->resumedcredit = true;
      p->Readpurchaseserver();
      return;  // the next kept order waits until this credit is on its way
    }
  }
  Resume();
}

}  // namespace

std::vector<Kept> Load() {
  std::vector<Kept> kept;
  const std::string text = platform::PlayerPrefs::GetString(kKey);
  for (std::string_view entry : records::Split(text, ',')) {
    const std::vector<std::string_view> f = records::Split(entry, ':');
    if (f.size() != 3) continue;
    std::optional<int32_t> user = records::ParseInt32(f[0]), order = records::ParseInt32(f[1]);
    if (user && order && (f[2] == "0" || f[2] == "1")) kept.push_back({*user, *order, f[2] == "1"});
  }
  return kept;
}

void Claiming(int32_t orderId) {
  const int32_t user = platform::Remote().CurrentUserId();
  std::vector<Kept> kept = Load();
  for (const Kept& k : kept)
    if (k.userId == user && k.orderId == orderId) return;
  kept.push_back({user, orderId, false});
  Put(kept);
  platform::PlayerPrefs::Save();
}

bool Credited(int32_t orderId) {
  if (CreditedHere(orderId) || OrderCompletion::Remembers(orderId)) return true;
  const int32_t user = platform::Remote().CurrentUserId();
  for (const Kept& k : Load())
    if (k.userId == user && k.orderId == orderId) return k.credited;
  return false;
}

void MarkCredited(int32_t orderId) {
  if (Purchase::instance) Purchase::instance->creditedorders.insert(orderId);
  const int32_t user = platform::Remote().CurrentUserId();
  std::vector<Kept> kept = Load();
  for (Kept& k : kept)
    if (k.userId == user && k.orderId == orderId) k.credited = true;
  Put(kept);
}

void Written(int32_t orderId) {
  Remove(orderId);
  OrderCompletion::Remember(orderId);  // saves both
}

void Forget(int32_t orderId) {
  Remove(orderId);
  platform::PlayerPrefs::Save();
}

void KeepReturned(const std::string& url) {
  const std::optional<std::string> id = PaymentManager::ExtractOrderIdFromUrl(url);
  const std::optional<int32_t> order = records::ParseInt32(id ? *id : "");
  if (!order) {
    engine::Debug::LogWarning("A link that names no order was dropped: " + url);
    return;
  }
  if (Credited(*order)) {
    engine::Debug::Log("Order " + *id + " came back again; it has been credited here.");
    return;
  }
  engine::Debug::Log("Order " + *id + " came back with no checkout open: claiming it.");
  Claiming(*order);
}

void Resume() {
  const int32_t user = platform::Remote().CurrentUserId();
  if (user == 0 || !ChainFree() || Purchase::instance->reclaiming) return;
  for (const Kept& k : Load()) {
    if (k.userId != user || CreditedHere(k.orderId)) continue;
    Purchase::instance->reclaiming = true;
    platform::Remote().ReadShopOrder(
        k.orderId, true,
        [k](ShopAnswer answer, const records::ShopOrder& order) { Reclaimed(k, answer, order); });
    return;
  }
}

}  // namespace money::OrderClaim
