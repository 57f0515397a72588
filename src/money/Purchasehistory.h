#pragma once
// The purchase and payout history ("purchasehistory"): packs bought and the last purchase from
// the Purchase row, totals from the hub, payout amounts and state from the Withdraw row. It
// writes nothing; anything it cannot load ends in the noresult notice.

#include <cstdint>

#include "engine/Component.h"

namespace engine {
class Text;
}

namespace money {

class Purchasehistory : public engine::Component {
 public:
  engine::Text *pack1b = nullptr, *pack2b = nullptr, *pack3b = nullptr, *pack4b = nullptr,
               *pack5b = nullptr, *pack6b = nullptr;
  engine::Text* referrerdiamonds = nullptr;  // the hub's total diamonds got
  engine::Text* totalb = nullptr;            // the hub's total gold bought
  engine::Text* totalpay = nullptr;          // money value of all payout requests
  engine::Text* lastpay = nullptr;           // of the request before the latest
  engine::Text* currentpay = nullptr;        // of the request in progress, "0" when none
  engine::Text* lastdonepay = nullptr;       // of the latest finished request
  engine::Text* datetxt = nullptr;    // time of the latest payout request, as ReadableTime says it
  engine::Text* Pdatetxt = nullptr;   // time of the latest purchase write, likewise
  engine::Text* Plastpack = nullptr;  // the last credited pack, as ReadablePack says it
  int32_t onprogresspay = 0;          // the Withdraw row's wd_condition
  engine::GameObject* noresult = nullptr;

  /// Starts the reads and the 20-second check.
  /// The stored last pack ("gold-order", say "100-1") as a player reads it, in the app's
  /// language: "100 gold, order 1"; "0-..." (nothing credited yet) as "-", and a text of another
  /// shape as it stands.
  static std::string ReadablePack(const std::string& lastpack);
  /// A stored time ("yyyy-MM-dd HH:mm:ss") as a player reads it, in the app's language: the
  /// date, a word, then the hour and minute ("2027-01-01 at 13:37"); a text of another shape as
  /// it stands. The record keeps its own text.
  static std::string ReadableTime(const std::string& stored);
  void Start() override;
  /// The hub's two totals.
  void Update() override;

  /// Session check, then the Purchase row, then (1 s later) the Withdraw row.
  void Readpurchaseserver();
  void GoReadpurchaseserver();
  void Readwhithserver();
  /// Shows noresult when the net-out panel is up 20 s after the start.
  void Notnow();
  /// Loads "mainscen".
  void Mainscene();

 private:
  void NoResult();
};

}  // namespace money
