#pragma once
// The gold-pack shop. A pack button records the choice (product, gold on the overlay canvas) and
// opens the checkout scene; once the checkout has a confirmed order, the crediting chain re-reads
// the Purchase and Player rows, credits the pack to the hub's record and writes the Purchase row.
// The checkout then has the hub write the Player row.
//
// Lifetime: the pack panel sits on the hub's screen, which survives scene changes, so `instance`
// stays usable while "Paymentscene" drives the chain.
//
// Chain: Readpurchaseserver (session check) -> GoreadP (Purchase row) -> ReadPlayer (Player row)
// -> Syncdata (credit) -> Updatepurchaaseserver (Purchase row write). The reads are guarded by
// the retry flag purchasereadf, the write by purchaseupdatef; a re-run of the write sends the
// same values again, so a pack is never credited twice. The order being credited is kept
// through its claim, credit and write by OrderClaim.h.

#include <cstdint>
#include <set>
#include <string>

#include "engine/Component.h"

namespace money {

class Purchase : public engine::Component {
 public:
  /// The first Purchase that woke while none was live.
  static inline Purchase* instance = nullptr;
  static constexpr const char* kPaymentScene = "Paymentscene";

  int32_t addcoin = 0;  // gold of the pack being credited
  int32_t pack1m = 0, pack2m = 0, pack3m = 0, pack4m = 0, pack5m = 0, pack6m = 0;
  std::string referrers;  // carried unchanged
  int32_t rconditions = 0;
  bool buydeman = false;  // a pack is chosen and waits to be credited
  std::string ordertext;  // the shop's order id
  int32_t productId = 0;
  int32_t quantity = 1;
  bool purchaseupdatedone = false;  // the Purchase row write succeeded
  // A kept order claimed again when the hub opened is being credited: no checkout follows, so
  // the chain has the hub write the Player row itself (see OrderClaim.h).
  bool resumedcredit = false;
  /// A claimed order's credit is on its way (from its claim to its Purchase row): a new pack
  /// cannot be chosen meanwhile, and the credit is the claimed order's own pack (`addcoin`).
  bool crediting = false;
  bool reclaiming = false;           // the hub's claim of a kept order is on its way
  std::set<int32_t> creditedorders;  // orders this run has credited

  void Awake() override;
  /// Clears buydeman.
  void Start() override;
  void OnDestroy() override;

  /// The six pack buttons: choose the pack and open the checkout (not while a kept order is
  /// being credited: the chain holds that order's pack).
  void Buypack1();
  void Buypack2();
  void Buypack3();
  void Buypack4();
  void Buypack5();
  void Buypack6();
  /// Loads "Paymentscene".
  void StartPayment();
  /// Starts the crediting chain (the checkout, and the watch's re-run of purchasereadf).
  void Readpurchaseserver();
  void Buydone() { Readpurchaseserver(); }
  void GoreadP();
  void ReadPlayer();
  void Syncdata();
  /// Writes the Purchase row; also the watch's re-run of purchaseupdatef.
  void Updatepurchaaseserver();

 private:
  void Choose(int pack);
};

}  // namespace money
