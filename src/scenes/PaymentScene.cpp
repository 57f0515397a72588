/*
 * Builds the checkout page for a gold pack and the hub panel where a pack is picked. The checkout
 * puts its money components on one canvas and hands PaymentManager the label and the panels for
 * the stages of a payment. A separate Makebyer object receives a factory for the "Buyer" marker,
 * and the done button later finds that marker by its tag and destroys it. The pack panel reads its
 * prices from the settings once, while it is built, so a later change of the setting does not
 * reach its captions.
 */
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Object.h"
#include "money/Makebyer.h"
#include "money/PaymentManager.h"
#include "money/Purchase.h"
#include "money/Purchasepanel.h"
#include "money/WooCommerceAPI.h"
#include "money/WooCommerceLoginManager.h"
#include "platform/Settings.h"
#include "scenes/SceneBuilders.h"
#include "scenes/UiKit.h"
#include "ui/Texts.h"

namespace scenes {
namespace {

using engine::GameObject;

/// A panel of the checkout screen: a message and, when given, a button.
GameObject* StatePanel(const std::string& name, GameObject* canvas, const std::string& message) {
  // Only the message is placed here; callers add their own button at y -180. The text box spans
  // -30 to 270, so a button 120 tall there, reaching up to -120, stays clear of it.
  GameObject* panel = ui::Hidden(Panel(name, canvas, {0, 40}, {940, 620}, ui::colors::kPanel));
  Label("Message", panel, {0, 120}, {860, 300}, message, 48)->wordWrap = true;
  return panel;
}

}  // namespace

// The four state panels lie on the same spot and all start hidden, so they are meant to be shown
// one at a time.
void BuildPaymentscene() {
  GameObject* canvas = ui::Canvas("Checkout");
  Label("Title", canvas, {0, 820}, {900, 140}, ::ui::Say("Buy gold"), 72);
  auto* manager = canvas->AddComponent<money::PaymentManager>();
  manager->wooCommerceAPI = canvas->AddComponent<money::WooCommerceAPI>();
  canvas->AddComponent<money::WooCommerceLoginManager>();
  manager->rectxt = Label("rectxt", canvas, {0, 640}, {900, 100}, "", 44);

  manager->startbuy = StatePanel(
      "startbuy", canvas,
      ::ui::Say("The shop's checkout page is open in your browser. Pay there; the browser then "
                "brings you back here."));
  MakeButton("Again", manager->startbuy, {0, -180}, {680, 120},
             ::ui::Say("Open the checkout again"), [manager] { manager->StartPayment(); });
  manager->waitresults =
      StatePanel("waitresults", canvas, ::ui::Say("Payment received. Your gold is on its way..."));
  manager->paymentdone =
      StatePanel("paymentdone", canvas, ::ui::Say("Done! The gold is in your account."));
  manager->notconfirmed = StatePanel(
      "notconfirmed", canvas,
      ::ui::Say("The shop did not confirm this order, so nothing was credited. If you paid, "
                "contact support with the order number shown above."));
  manager->warning =
      ui::Hidden(Label("warning", canvas, {0, -420}, {900, 120},
                       ::ui::Say("Keep this screen open until the payment is done."), 36)
                     ->gameObject());

  // While the marker lives the screen stays; the done button removes it and the watcher then
  // returns to the hub.
  GameObject* watcher = GameObject::Create("Makebyer");
  auto* makebyer = watcher->AddComponent<money::Makebyer>();
  // A factory, not a ready object: each call makes a new marker. Its tag must stay the one the
  // done button looks up.
  makebyer->templateObject = [] {
    GameObject* marker = GameObject::Create("Buyer");
    marker->tag = "Buyer";
    return marker;
  };
  MakeButton("Done", manager->paymentdone, {0, -180}, {360, 120}, ::ui::Say("OK"), [] {
    // Without a marker in the scene the press does nothing.
    if (GameObject* marker = engine::Object::FindWithTag("Buyer")) engine::Object::Destroy(marker);
  });
  MakeButton("Back", canvas, {0, -820}, {360, 120}, ::ui::Say("Back"),
             [manager] { manager->Mainscene(); });
}

namespace {

/// The packs' prices from the settings, with thousands separated ("50,000"); "" for a pack whose
/// price is missing or not a whole number.
std::vector<std::string> PackPrices() {
  // One entry per comma-separated item, in order: "50000,,12a" gives "50,000", "" and "". An empty
  // setting gives an empty list.
  std::vector<std::string> out;
  std::stringstream list(platform::AppSettings().Get("pack_prices_toman"));
  for (std::string price; std::getline(list, price, ',');) {
    // Only bare digits pass, 11 at most. A space after a comma is enough to blank the price that
    // follows it.
    const bool number = !price.empty() && price.size() < 12 &&
                        price.find_first_not_of("0123456789") == std::string::npos;
    if (!number) {
      // The blank holds the pack's place; dropping it would shift every later price onto the wrong
      // pack.
      out.emplace_back();
      continue;
    }
    // Commas go in from the right, so earlier positions stay valid: 1234567 becomes 1234,567 and
    // then 1,234,567. The index is signed because it passes below zero for short prices; unsigned,
    // it would wrap round.
    for (int at = static_cast<int>(price.size()) - 3; at > 0; at -= 3)
      price.insert(static_cast<std::size_t>(at), ",");
    out.push_back(price);
  }
  return out;
}

}  // namespace

GameObject* BuildPackPanel(GameObject* hubObject) {
  GameObject* panel =
      ui::Hidden(Panel("Packs", hubObject, {0, 0}, {1000, 1400}, ui::colors::kPanel));
  panel->AddComponent<money::Purchasepanel>();
  // Sits on the hub object, so hiding the panel does not deactivate it.
  auto* purchase = hubObject->AddComponent<money::Purchase>();
  Label("Title", panel, {0, 600}, {900, 110}, ::ui::Say("Gold packs"), 64);
  struct Button {
    const char* name;
    const char* caption;
    void (money::Purchase::*buy)();
  };
  const Button buttons[] = {
      {"Buypack1", "10 gold", &money::Purchase::Buypack1},
      {"Buypack2", "20 gold", &money::Purchase::Buypack2},
      {"Buypack3", "50 gold", &money::Purchase::Buypack3},
      {"Buypack4", "100 gold + 1 diamond", &money::Purchase::Buypack4},
      {"Buypack5", "200 gold + 2 diamonds", &money::Purchase::Buypack5},
      {"Buypack6", "500 gold + 5 diamonds", &money::Purchase::Buypack6},
  };
  const std::vector<std::string> prices = PackPrices();
  float y = 440;
  for (std::size_t i = 0; i < std::size(buttons); ++i) {
    const Button& b = buttons[i];
    // Copied so that the callback captures the member pointer itself; the buttons array is gone
    // once this function returns.
    auto buy = b.buy;
    std::string caption = ::ui::Say(b.caption);
    // Prices pair with packs by index. Packs beyond the end of the list keep their plain caption,
    // and surplus prices are ignored.
    if (i < prices.size() && !prices[i].empty())
      caption += " · " + ::ui::Say("{} toman", prices[i]);
    MakeButton(b.name, panel, {0, y}, {860, 130}, caption, [purchase, buy] { (purchase->*buy)(); });
    y -= 160;
  }
  // After six buttons y is 440 - 6 * 160 = -520, so the note sits at -460, right under the last
  // button, and follows if packs are added.
  Label("Note", panel, {0, y + 60}, {900, 70},
        ::ui::Say("Prices are shown at the shop's checkout."), 32);
  BuildLocationCheck(panel);
  MakeButton("Close", panel, {0, -630}, {360, 100}, ::ui::Say("Back"),
             [panel] { panel->SetActive(false); });
  return panel;
}

}  // namespace scenes
