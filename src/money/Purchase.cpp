#include "money/Purchase.h"

#include <vector>

#include "engine/Log.h"
#include "engine/SceneManager.h"
#include "hub/Mainish.h"
#include "hub/SessionCheck.h"
#include "money/OrderClaim.h"
#include "money/OrderCompletion.h"
#include "net/CanvasMessageManager.h"
#include "net/Connectiontry.h"
#include "net/GuardedOperation.h"
#include "platform/LocalClock.h"
#include "platform/net/RemoteClient.h"
#include "platform/net/RemoteData.h"
#include "records/GoldPacks.h"
#include "records/Player.h"
#include "records/Purchase.h"
#include "records/TextParts.h"

namespace money {

using net::Connectiontry;

void Purchase::Awake() {
  if (!instance) instance = this;
}

void Purchase::Start() {
  buydeman = false;
}

void Purchase::OnDestroy() {
  if (instance == this) instance = nullptr;
}

void Purchase::Choose(int pack) {
  if (resumedcredit || crediting) return;
  const records::GoldPack& p = records::kGoldPacks[static_cast<std::size_t>(pack - 1)];
  productId = p.productId;
  buydeman = true;
  if (auto* overlay = net::CanvasMessageManager::Instance) overlay->paidcoin = p.gold;
  StartPayment();
}

void Purchase::Buypack1() {
  Choose(1);
}
void Purchase::Buypack2() {
  Choose(2);
}
void Purchase::Buypack3() {
  Choose(3);
}
void Purchase::Buypack4() {
  Choose(4);
}
void Purchase::Buypack5() {
  Choose(5);
}
void Purchase::Buypack6() {
  Choose(6);
}

void Purchase::StartPayment() {
  engine::SceneManager::LoadScene(kPaymentScene);
}

void Purchase::Readpurchaseserver() {
  if (!net::BeginGuarded(&Connectiontry::purchasereadf)) return;
  engine::Ref<Purchase> self(this);
  // The flag stays raised into GoreadP, which raises it again itself: it is lowered only once
  // both rows have been read.
  hub::CheckSession(&Connectiontry::purchasereadf, [self] {
    if (self) self->GoreadP();
  });
}

void Purchase::GoreadP() {
  if (!net::BeginGuarded(&Connectiontry::purchasereadf)) return;
  net::ReadOwnRow<records::Purchase, Purchase>(&Connectiontry::purchasereadf, this,
                                               [](Purchase& self, const records::Purchase& row) {
                                                 self.pack1m = row.pack1;
                                                 self.pack2m = row.pack2;
                                                 self.pack3m = row.pack3;
                                                 self.pack4m = row.pack4;
                                                 self.pack5m = row.pack5;
                                                 self.pack6m = row.pack6;
                                                 self.referrers = row.referrer;
                                                 self.rconditions = row.rcondition;
                                                 self.ReadPlayer();
                                               });
}

void Purchase::ReadPlayer() {
  net::ReadOwnRow<records::Player, Purchase>(&Connectiontry::purchasereadf, this,
                                             [](Purchase& self, const records::Player& row) {
                                               hub::Mainish* hub = hub::Mainish::instance;
                                               // The credit goes onto the server's latest balances,
                                               // unless the hub has a change of its own still on
                                               // its way there: taking the server's then would lose
                                               // that change.
                                               if (hub && !hub->WritePending()) {
                                                 hub->ingamegold = row.gold;
                                                 hub->ingamediamond = row.diamond;
                                                 hub->ingametotalGbuy = row.totalGbuy;
                                               }
                                               net::EndGuarded(&Connectiontry::purchasereadf, true);
                                               self.Syncdata();
                                             });
}

void Purchase::Syncdata() {
  auto* overlay = net::CanvasMessageManager::Instance;
  // The pack is the one its claim carried (addcoin), never the panel's choice of now.
  crediting = false;
  buydeman = false;
  hub::Mainish* hub = hub::Mainish::instance;
  int32_t* counters[] = {&pack1m, &pack2m, &pack3m, &pack4m, &pack5m, &pack6m};
  if (std::optional<records::GoldPack> pack = records::PackByGold(addcoin)) {
    *counters[pack->number - 1] += 1;
    if (hub) {
      hub->ingamediamond += pack->diamonds;
      hub->ingametotalDget += pack->diamonds;
    }
  }
  if (hub) {
    hub->ingametotalGbuy += addcoin;
    hub->mainupdatedone = false;
    hub->ingamegold += addcoin;
    // The order is claimed for good: the credit is kept at once, not only by the write that
    // follows the Purchase row, and no read can replace it. The order is marked credited in the
    // same save, and handed to its completion once a write carrying the credit is acknowledged.
    if (addcoin != 0) {
      if (std::optional<int32_t> order = records::ParseInt32(ordertext)) {
        OrderClaim::MarkCredited(*order);
        hub->WhenWritten([order = *order, resumed = resumedcredit] {
          OrderClaim::Written(order);
          if (resumed) OrderCompletion::Complete(order);
        });
      }
      hub->KeepChanges();
    }
    if (resumedcredit) hub->Updateserver();
  }
  // No checkout takes the resumed pack's gold off the overlay afterwards: it is taken off here,
  // so nothing can credit it again.
  if (resumedcredit && overlay) overlay->paidcoin = 0;
  resumedcredit = false;
  Updatepurchaaseserver();
}

void Purchase::Updatepurchaaseserver() {
  if (!net::BeginGuarded(&Connectiontry::purchaseupdatef)) return;
  platform::RemoteData& remote = platform::Remote();
  records::Purchase row;
  row.user_id = remote.CurrentUserId();
  row.user_name = remote.CurrentUserName();
  row.pack1 = pack1m;
  row.pack2 = pack2m;
  row.pack3 = pack3m;
  row.pack4 = pack4m;
  row.pack5 = pack5m;
  row.pack6 = pack6m;
  row.referrer = referrers;
  row.rcondition = rconditions;
  row.time = platform::LocalClock::NowText();
  row.lastpack = std::to_string(addcoin) + "-" + ordertext;
  engine::Ref<Purchase> self(this);
  net::Guarded(
      &Connectiontry::purchaseupdatef, [&](auto answer) { remote.UpdateRow(row, answer); },
      [self](bool ok) {
        engine::Debug::Log(ok ? "Update done!" : "Update failed!");
        if (ok && self) self->purchaseupdatedone = true;
        return ok;
      });
}

}  // namespace money
