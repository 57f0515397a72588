/*
 * Runs one checkout through flags that callbacks raise and Update polls. The link callback puts
 * the order id into rectxt and raises returned; Update then schedules UpdatePurchase, which reads
 * the order twice, first to check it and then to claim it, and hands the pack to Purchase. When
 * Purchase reports its row written, Update schedules the hub's write, and once that is reported
 * too it shows the result and sends the order's completion. The id travels as the text of rectxt,
 * so nothing may overwrite that line between the return and the last step.
 */
#include "money/PaymentManager.h"

#include <string_view>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/SceneManager.h"
#include "engine/Widgets.h"
#include "hub/Mainish.h"
#include "money/OrderClaim.h"
#include "money/Purchase.h"
#include "money/WooCommerceAPI.h"
#include "net/CanvasMessageManager.h"
#include "platform/DeepLinks.h"
#include "platform/Hmac.h"
#include "platform/Settings.h"
#include "platform/System.h"
#include "platform/net/RemoteClient.h"
#include "platform/net/UrlEscape.h"
#include "records/SceneNames.h"
#include "records/ShopOrder.h"
#include "records/TextParts.h"
#include "ui/Texts.h"

namespace money {
namespace {

using ShopAnswer = platform::RemoteData::ShopAnswer;

void Show(engine::GameObject* o, bool shown) {
  if (o) o->SetActive(shown);
}

// A panel that is not set counts as not shown.
bool Shown(engine::GameObject* o) {
  return o && o->activeSelf();
}

}  // namespace

void PaymentManager::Awake() {
  const platform::Settings& s = platform::AppSettings();
  secretKey = s.Get("checkout_signing_key");
  checkoutUrl = s.Get("checkout_url");
}

void PaymentManager::Start() {
  auto* overlay = net::CanvasMessageManager::Instance;
  if (overlay) overlay->havepaid = false;
  // Purchase outlives this scene, so its flag and amount may still stand from an earlier checkout.
  // A purchaseupdatedone left up would make the first Update schedule a hub write before anything
  // was bought.
  if (Purchase::instance) {
    Purchase::instance->purchaseupdatedone = false;
    Purchase::instance->addcoin = 0;
  }
  if (hub::Mainish::instance) hub::Mainish::instance->mainupdatedone = false;
  if (rectxt) rectxt->text = ui::Say("Start Payment Process");
  returned = hasCheckedPaymentStatus = checkend = false;
  isListeningForDeepLinks = false;
  if (!Shown(paymentdone) && !Shown(waitresults))
    StartCoroutine(ExecuteAfterDelay(2, [this] { StartPayment(); }));
}

void PaymentManager::OnDestroy() {
  StopListening();
}

// May run twice, as when a link has arrived and the component is destroyed later: a zero id means
// no subscription, and Unsubscribe is then skipped.
void PaymentManager::StopListening() {
  if (linkSubscription_) platform::DeepLinks::Unsubscribe(linkSubscription_);
  linkSubscription_ = 0;
  isListeningForDeepLinks = false;
}

void PaymentManager::StartPayment() {
  // Calling this again while still listening keeps the one subscription, but opens the checkout
  // page anew.
  if (!isListeningForDeepLinks) {
    engine::Ref<PaymentManager> self(this);
    linkSubscription_ = platform::DeepLinks::Subscribe([self](const std::string& url) {
      if (self) self->OnDeepLinkActivated(url);
    });
    isListeningForDeepLinks = true;
  }
  Show(startbuy, true);
  if (Purchase::instance) Purchase::instance->purchaseupdatedone = false;
  if (hub::Mainish::instance) hub::Mainish::instance->mainupdatedone = false;
  if (rectxt) rectxt->text = ui::Say("Payment Started");
  returned = hasCheckedPaymentStatus = checkend = false;
  const Purchase* purchase = Purchase::instance;
  const std::string product = std::to_string(purchase ? purchase->productId : 0);
  const std::string quantity = std::to_string(purchase ? purchase->quantity : 1);
  const std::string player = platform::Remote().CurrentUserName() + "-A";
  // The product and quantity texts in the address are the same strings the signature is computed
  // over, so a change to how one is written must reach both. The player's name is escaped because
  // a character such as & in it would end the parameter early.
  const std::string url = checkoutUrl + "?product_id=" + product + "&quantity=" + quantity +
                          "&signature=" + ComputeSignature(product, quantity) +
                          "&vantu_username=" + platform::EscapeQueryValue(player);
  platform::System::OpenURL(url);
}

std::string PaymentManager::ComputeSignature(const std::string& productId,
                                             const std::string& quantity) const {
  return platform::Hmac::Sha256Hex(secretKey, productId + quantity);
}

void PaymentManager::OnDeepLinkActivated(const std::string& url) {
  engine::Debug::Log("Deep link activated: " + url);
  std::optional<std::string> id = ExtractOrderIdFromUrl(url);
  if (id && !id->empty()) {
    if (rectxt) rectxt->text = *id;
    // Raised after rectxt holds the id, because the step that Update starts on this flag reads the
    // id back from there.
    returned = true;
  }
  StopListening();  // only the first link after StartPayment is taken
}

std::optional<std::string> PaymentManager::ExtractOrderIdFromUrl(const std::string& url) {
  // Searching backwards from position 0 can match only at the very start, so this is a prefix
  // test.
  if (url.rfind(kDeepLinkPrefix, 0) != 0) return std::nullopt;
  const std::vector<std::string_view> parts = records::Split(url, '?');
  if (parts.size() < 2) return std::nullopt;
  for (std::string_view piece : records::Split(parts[1], '&')) {
    const std::vector<std::string_view> kv = records::Split(piece, '=');
    if (kv.size() == 2 && kv[0] == "order_id") return std::string(kv[1]);
  }
  return std::nullopt;
}

void PaymentManager::Update() {
  auto* overlay = net::CanvasMessageManager::Instance;
  hub::Mainish* hub = hub::Mainish::instance;
  Purchase* purchase = Purchase::instance;
  // Update runs over and over, so both flags are switched inside the block to let one return
  // schedule UpdatePurchase once.
  if (returned && !hasCheckedPaymentStatus) {
    Show(warning, false);
    Show(startbuy, false);
    Show(waitresults, true);
    if (overlay) overlay->havepaid = true;
    returned = false;
    hasCheckedPaymentStatus = true;
    StartCoroutine(ExecuteAfterDelay(1.5f, [this] { UpdatePurchase(); }));
  }
  if (purchase && purchase->purchaseupdatedone) {
    // Lowered before the write is scheduled, so that a flag left by an earlier hub write is not
    // taken for this one.
    if (hub) hub->mainupdatedone = false;
    StartCoroutine(ExecuteAfterDelay(1.0f, [this] { Updatemainish(); }));
    purchase->purchaseupdatedone = false;
  }
  // checkend goes up in Updatemainish, so a hub write reported before that step does not finish
  // the checkout by itself.
  if (checkend && hub && hub->mainupdatedone) {
    Show(waitresults, false);
    Show(paymentdone, true);
    if (overlay) overlay->paidcoin = 0;
    if (purchase) purchase->addcoin = 0;
    if (std::optional<int32_t> id = records::ParseInt32(rectxt ? rectxt->text : "");
        id && wooCommerceAPI)
      wooCommerceAPI->UpdateOrderStatus(*id);
    hub->mainupdatedone = false;
    checkend = false;
  }
}

// PaidPack may give no pack, which is a refusal; a paid order for a different product is refused
// as well.
bool PaymentManager::Confirms(const records::ShopOrder& order, int32_t productId) {
  std::optional<records::GoldPack> paid = records::PaidPack(order);
  return paid && paid->productId == productId;
}

// The reason goes to the log only, while the player sees the notconfirmed panel. With havepaid
// lowered, another UpdatePurchase would return at its first test.
void PaymentManager::Refuse(const std::string& why) {
  engine::Debug::LogWarning("The order was not credited: " + why);
  if (auto* overlay = net::CanvasMessageManager::Instance) overlay->havepaid = false;
  Show(waitresults, false);
  Show(notconfirmed, true);
}

void PaymentManager::UpdatePurchase() {
  auto* overlay = net::CanvasMessageManager::Instance;
  Purchase* purchase = Purchase::instance;
  // Needs havepaid, raised by Update, and buydeman, raised by the pack choice. Syncdata lowers
  // buydeman when it credits, so a later run for the same choice stops here.
  if (!overlay || !overlay->havepaid || !purchase || !purchase->buydeman) return;
  std::optional<int32_t> orderId = records::ParseInt32(rectxt ? rectxt->text : "");
  if (!orderId || !wooCommerceAPI) {
    Refuse("the order id is not a number");
    return;
  }
  // Confirm first, then claim: a claim is final, so it is only asked for an order that is the
  // chosen pack, paid and not yet completed.
  engine::Ref<PaymentManager> self(this);
  const int32_t id = *orderId;
  // The second argument separates the plain read (false) from the claim (true). The callbacks take
  // the id by value and look up Purchase::instance again, since this method's locals are gone when
  // a late answer arrives.
  wooCommerceAPI->ReadOrder(id, false, [self, id](ShopAnswer a, const records::ShopOrder& order) {
    if (!self) return;
    Purchase* p = Purchase::instance;
    if (a != ShopAnswer::Done || !p || !Confirms(order, p->productId)) {
      self->Refuse(a == ShopAnswer::Failed ? "the shop could not be reached"
                                           : "the shop does not confirm this order");
      return;
    }
    // Credited here already (a replayed link before its write reached the server): the service
    // would still answer the claim, so the refusal is made here.
    if (OrderClaim::Credited(id)) {
      self->Refuse("the order has been credited already");
      return;
    }
    // Kept before the claim goes out: when its answer is lost, the claim is made again.
    OrderClaim::Claiming(id);
    self->wooCommerceAPI->ReadOrder(
        id, true, [self, id](ShopAnswer c, const records::ShopOrder& o) {
          // Done before the test of self, so a definite refusal drops the kept claim even if the
          // screen has closed. A Failed answer leaves it kept, because the claim's outcome is
          // unknown.
          if (c == ShopAnswer::NotFound || c == ShopAnswer::Refused) OrderClaim::Forget(id);
          if (!self) return;
          Purchase* p = Purchase::instance;
          auto* overlay = net::CanvasMessageManager::Instance;
          const std::optional<records::GoldPack> pack = records::PaidPack(o);
          if (c != ShopAnswer::Done || !p || !overlay || !pack) {
            self->Refuse(c == ShopAnswer::Refused  ? "the order has been credited already"
                         : c == ShopAnswer::Failed ? "no answer to the claim; it is made again "
                                                     "when the hub opens"
                                                   : "the order could not be claimed");
            return;
          }
          // The claimed order's own pack, whatever pack the panel shows by now.
          p->addcoin = pack->gold;
          p->productId = pack->productId;
          // Blocks a new pack choice until Syncdata lowers it, so it must be up before the chain
          // starts.
          p->crediting = true;
          // Syncdata parses this text to mark the order credited, and the Purchase row stores it
          // after the gold amount, as in "100-57".
          p->ordertext = self->rectxt ? self->rectxt->text : std::to_string(id);
          // Started after the fields above are set, since the chain credits from addcoin and
          // ordertext.
          p->Readpurchaseserver();
          overlay->havepaid = false;
        });
  });
}

void PaymentManager::Updatemainish() {
  if (hub::Mainish::instance) hub::Mainish::instance->Updateserver();
  // Raised after the write is requested. Without a hub it has no effect, as Update tests for the
  // hub too.
  checkend = true;
}

void PaymentManager::Mainscene() {
  engine::SceneManager::LoadScene(records::scene::kMainscen);
}

}  // namespace money
