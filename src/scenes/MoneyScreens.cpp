/*
 * Builds the hub's payout form and the page of past purchases and payouts. Each builder attaches
 * its money component first, then creates the labels, inputs and notices and stores pointers to
 * them in that component's fields. Button callbacks hold the component's pointer and call its
 * methods, so the layout here carries no money logic of its own. The two screens share no state.
 */
#include <array>
#include <string>

#include "engine/Widgets.h"
#include "money/Purchasehistory.h"
#include "money/Withdraw.h"
#include "money/Withdrawpanel.h"
#include "scenes/SceneBuilders.h"
#include "scenes/UiKit.h"
#include "ui/Texts.h"

namespace scenes {
namespace {

using engine::GameObject;
using engine::Text;

}  // namespace

// Two layers are built: a hidden group that acts as the on/off switch, and inside it the panel
// with the form. Back switches off the group, so showing the form again means activating the group
// and not just the panel.
GameObject* BuildWithdrawPanel(GameObject* hubObject) {
  GameObject* screen = ui::Hidden(ui::Group("WithdrawScreen", hubObject));
  GameObject* panel = Panel("Withdraw", screen, {0, 0}, {1000, 1560}, ui::colors::kPanel);
  screen->AddComponent<money::Withdrawpanel>()->panel = panel;
  auto* w = panel->AddComponent<money::Withdraw>();
  Label("Title", panel, {0, 690}, {900, 100}, ::ui::Say("Cash out"), 64);
  MakeButton("Down", panel, {-330, 560}, {130, 120}, "-", [w] { w->deacrementstartcoins(); });
  w->cointext = MakeInput("cointext", panel, {0, 560}, {360, 120}, "0",
                          engine::InputField::ContentType::IntegerNumber);
  // Nine digits give at most 999,999,999, which stays below the 32-bit signed limit of
  // 2,147,483,647.
  w->cointext->characterLimit = 9;
  w->cointext->onValueChanged.AddListener([w](const std::string& t) { w->AmountTyped(t); });
  MakeButton("Up", panel, {330, 560}, {130, 120}, "+", [w] { w->increasestartcoins(); });
  Label("CashCaption", panel, {-200, 450}, {380, 80}, ::ui::Say("Money value"), 40);
  w->cashtext = Label("cashtext", panel, {200, 450}, {380, 80}, "0", 48);
  // Kept as an object and not as a Text, so the whole note can be switched on and off; it starts
  // visible.
  w->minamounttxt = Label("minamounttxt", panel, {0, 370}, {900, 70},
                          ::ui::Say("Requests under 10 gold take longer to pay."), 34)
                        ->gameObject();
  w->cardno =
      MakeInput("cardno", panel, {0, 260}, ui::kFieldSize, ::ui::Say("Card number (16 digits)"),
                engine::InputField::ContentType::IntegerNumber);
  w->cardname =
      MakeInput("cardname", panel, {0, 120}, ui::kFieldSize, ::ui::Say("Card holder's name"));
  w->farsitest = Label("farsitest", panel, {0, 20}, {820, 70}, "", 40);
  w->phoneno =
      MakeInput("phoneno", panel, {0, -90}, ui::kFieldSize, ::ui::Say("Mobile number (11 digits)"),
                engine::InputField::ContentType::IntegerNumber);
  MakeButton("Request", panel, {0, -250}, {560, 130}, ::ui::Say("Request payout"),
             [w] { w->withdraw(); });
  // This notice and prepaidtext below share the spot at y -430. Both start hidden, and shown
  // together they would overlap.
  w->paidtext =
      ui::Hidden(Panel("paidtext", panel, {0, -430}, {900, 150}, ui::colors::kBackground));
  Label("Text", w->paidtext, {0, 0}, {860, 140},
        ::ui::Say("Your payout request is being paid. You can ask again once it is done."), 36)
      ->wordWrap = true;
  w->prepaidtext =
      ui::Hidden(Label("prepaidtext", panel, {0, -430}, {900, 100}, ::ui::Say("Loading..."), 40)
                     ->gameObject());
  MakeButton("Close", panel, {0, -680}, {360, 110}, ::ui::Say("Back"),
             [screen] { screen->SetActive(false); });
  // Both error notices hang from the screen, beside the panel, so Back takes them away along with
  // the form.
  w->cardnoerror =
      ui::Notice("cardnoerror", screen, ::ui::Say("The card number must be 16 digits."));
  w->phonenoerror =
      ui::Notice("phonenoerror", screen, ::ui::Say("The mobile number must be 11 digits."));
  return screen;
}

void BuildPurchasehistory() {
  GameObject* canvas = ui::Canvas("History");
  auto* h = canvas->AddComponent<money::Purchasehistory>();
  Label("Title", canvas, {0, 860}, {900, 120}, ::ui::Say("Purchases and payouts"), 60);
  // Tall enough that its last row keeps a margin from its edge.
  GameObject* packs = Panel("Packs", canvas, {0, 420}, {980, 740}, ui::colors::kPanel);
  Label("Head", packs, {0, 280}, {900, 70}, ::ui::Say("Packs bought"), 44);
  const std::array<const char*, 6> captions = {"10 gold",  "20 gold",  "50 gold",
                                               "100 gold", "200 gold", "500 gold"};
  // Pointers to members, in the same order as the captions: index 3 pairs "100 gold" with pack4b.
  // Reordering one list alone would put counts beside the wrong pack.
  Text* money::Purchasehistory::*fields[] = {
      &money::Purchasehistory::pack1b, &money::Purchasehistory::pack2b,
      &money::Purchasehistory::pack3b, &money::Purchasehistory::pack4b,
      &money::Purchasehistory::pack5b, &money::Purchasehistory::pack6b};
  // Fills two columns, left then right, and moves down 90 units after every second pack. For i =
  // 3, x is 240 and y is 190 - 90 * 1 = 100, so the caption lands at x 160 and the count at x 370.
  // The integer division keeps both packs of a row at one height.
  for (std::size_t i = 0; i < captions.size(); ++i) {
    const float x = i % 2 ? 240.0f : -240.0f;
    const float y = 190.0f - 90.0f * static_cast<float>(i / 2);
    Label(std::string("Caption") + std::to_string(i + 1), packs, {x - 80, y}, {260, 80},
          ::ui::Say(captions[i]), 38);
    h->*fields[i] =
        Label("pack" + std::to_string(i + 1) + "b", packs, {x + 130, y}, {120, 80}, "0", 40);
  }
  // Returns only the value label, which starts empty, since the caption never needs to be reached
  // again.
  auto row = [](GameObject* parent, const std::string& name, float y, const std::string& caption) {
    Label(name + "Caption", parent, {-220, y}, {480, 70}, caption, 38);
    return Label(name, parent, {250, y}, {440, 70}, "", 38);
  };
  h->totalb = row(packs, "totalb", -110, ::ui::Say("Gold bought"));
  h->referrerdiamonds = row(packs, "referrerdiamonds", -180, ::ui::Say("Diamonds got"));
  h->Plastpack = row(packs, "Plastpack", -250, ::ui::Say("Last pack"));
  // The lowest row: centred at -310 and 70 tall, it ends at -345, which leaves 25 units above the
  // panel's edge at -370. Another row would need a taller panel.
  h->Pdatetxt = row(packs, "Pdatetxt", -310, ::ui::Say("Bought at"));

  GameObject* pays = Panel("Payouts", canvas, {0, -280}, {980, 700}, ui::colors::kPanel);
  Label("Head", pays, {0, 300}, {900, 70}, ::ui::Say("Payouts (money value)"), 44);
  h->currentpay = row(pays, "currentpay", 200, ::ui::Say("In progress"));
  h->lastdonepay = row(pays, "lastdonepay", 120, ::ui::Say("Last paid"));
  h->lastpay = row(pays, "lastpay", 40, ::ui::Say("The one before"));
  h->totalpay = row(pays, "totalpay", -40, ::ui::Say("All requests"));
  h->datetxt = row(pays, "datetxt", -120, ::ui::Say("Last request at"));
  h->noresult = ui::Notice("noresult", canvas,
                           ::ui::Say("The history could not be loaded. Try again later."));
  MakeButton("Back", canvas, {0, -830}, {360, 120}, ::ui::Say("Back"), [h] { h->Mainscene(); });
}

}  // namespace scenes
