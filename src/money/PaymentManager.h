#pragma once
// The checkout screen ("Paymentscene"). It opens the shop's signed checkout page for the chosen
// pack in the system browser and waits for the shop's deep link with the order id. A returned
// order is confirmed with the shop and claimed for crediting (once ever, on the service), then
// credited through the Purchase chain; the hub writes the Player row, and the order is marked
// completed at the shop.
//
// States: starting -> checkout open (listening for the link) -> returned -> waiting for results
// (confirm, claim, credit) -> Player write (checkend) -> done (paymentdone shown).

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "engine/Component.h"
#include "engine/Routine.h"

namespace engine {
class Text;
}
namespace records {
struct ShopOrder;
}

namespace money {

class WooCommerceAPI;

class PaymentManager : public engine::Component {
 public:
  static constexpr const char* kDeepLinkPrefix = "vantuapp://payment-success";

  std::string secretKey;           // the checkout signing key
  engine::Text* rectxt = nullptr;  // status line; holds the returned order id until crediting
  engine::GameObject* paymentdone = nullptr;
  engine::GameObject* waitresults = nullptr;
  engine::GameObject* startbuy = nullptr;
  /// Shown when the shop does not confirm the returned order (nothing is credited).
  engine::GameObject* notconfirmed = nullptr;
  bool returned = false;
  bool hasCheckedPaymentStatus = false;
  bool checkend = false;
  WooCommerceAPI* wooCommerceAPI = nullptr;
  bool isListeningForDeepLinks = false;
  engine::GameObject* warning = nullptr;
  std::string checkoutUrl;  // the shop's "direct_checkout.php"

  /// Reads the checkout address and signing key from the settings.
  void Awake() override;
  /// Resets the flow; opens the checkout 2 s later unless a result panel already shows.
  void Start() override;
  /// The three checks of the flow (return taken up, Purchase row written, Player row written).
  void Update() override;
  void OnDestroy() override;

  /// Listens for the deep link and opens the signed checkout page in the browser.
  void StartPayment();
  /// Hex HMAC-SHA256 of product followed by quantity, keyed with secretKey.
  std::string ComputeSignature(const std::string& productId, const std::string& quantity) const;
  /// Takes the first link after StartPayment: an order id marks the order returned.
  void OnDeepLinkActivated(const std::string& url);
  /// The "order_id" value of a payment-success link, unchanged; nothing for any other link.
  static std::optional<std::string> ExtractOrderIdFromUrl(const std::string& url);
  /// Confirms and claims the returned order, then starts the crediting chain.
  void UpdatePurchase();
  /// Has the hub write the Player row with the credit.
  void Updatemainish();
  /// Loads "mainscen".
  void Mainscene();
  engine::Routine ExecuteAfterDelay(float seconds, std::function<void()> action) {
    return engine::ExecuteAfterDelay(seconds, std::move(action));
  }

 private:
  /// Whether the shop's order is the chosen pack, paid and not completed.
  static bool Confirms(const records::ShopOrder& order, int32_t productId);
  /// Nothing is credited: the flow stops and says so.
  void Refuse(const std::string& why);
  void StopListening();
  int linkSubscription_ = 0;
};

}  // namespace money
