/*
 * Builds the shop scene: a star count, a sideways strip of ball offers with paging arrows and one
 * buy button, and a row of court themes beside a preview. The store component receives a template
 * for its offer pages; the save and buy components are pointed at it, and the buy component also
 * at the pager and the save component. Taps reach these components through raw pointers held by
 * the button handlers, so the components must outlive the buttons.
 */
#include <string>

#include "engine/GameObject.h"
#include "engine/SceneManager.h"
#include "engine/Widgets.h"
#include "games/dunk/MoneyManager.h"
#include "records/SceneNames.h"
#include "scenes/SceneBuilders.h"
#include "scenes/UiKit.h"
#include "store/BuyButton.h"
#include "store/ItemHolder.h"
#include "store/SaveLoad.h"
#include "store/ScrollSnapRect.h"
#include "store/Store.h"
#include "store/ThemeController.h"
#include "ui/Texts.h"

namespace scenes {
namespace {

using engine::GameObject;

// One offer per ball picture the app has (assets: Balls/0 ... Balls/5).
constexpr int kSkins = 6;
// Themes with a background and a wall picture (assets: Themes/0 ... Themes/3).
constexpr int kThemes = 4;
// Shared by the view and its strip, so both start equally large; an offer page of 600 by 440 fits
// inside with 20 to spare in height.
constexpr engine::Vector2 kViewSize{900, 460};

}  // namespace

void BuildSkinstore() {
  GameObject* canvas = ui::Canvas("Skinstore");
  Label("Title", canvas, {0, 860}, {900, 120}, ::ui::Say("Balls and courts"), 64);
  auto* stars = canvas->AddComponent<dunk::MoneyManager>();
  stars->MoneyText = Label("Stars", canvas, {-120, 760}, {200, 80}, "0", 48);
  Label("StarsCaption", canvas, {80, 760}, {200, 80}, ::ui::Say("Stars"), 40);

  GameObject* panel = Panel("StorePanel", canvas, {0, 330}, {1000, 760}, ui::colors::kPanel);
  GameObject* view = GameObject::CreateUI("Offers", panel, {0, 60}, kViewSize);
  auto* scroll = view->AddComponent<engine::ScrollRect>();
  scroll->horizontal = true;
  scroll->vertical = false;
  GameObject* strip = GameObject::CreateUI("Strip", view, {0, 0}, kViewSize);
  scroll->content = strip;

  auto* shop = panel->AddComponent<store::Store>();
  shop->ItemsCount = kSkins;
  shop->ResourcePath = "Balls";
  shop->SpawnTransform = strip;
  // Each call makes a new page without a parent, so whoever calls it must place the page. The
  // picture starts as Balls/0 whichever offer the page is for.
  shop->holderTemplate = [] {
    GameObject* page = GameObject::CreateUI("Offer", nullptr, {0, 0}, {600, 440});
    auto* holder = page->AddComponent<store::ItemHolder>();
    holder->ItemImage = ui::Picture("ItemImage", page, {0, 20}, {360, 360}, "Balls/0")
                            ->GetComponent<engine::Image>();
    holder->UsedMark =
        Label("InUse", page, {0, -185}, {400, 60}, ::ui::Say("In use"), 40, ui::colors::kGold)
            ->gameObject();
    return page;
  };

  auto* saveLoad = panel->AddComponent<store::SaveLoad>();
  saveLoad->CurrentStore = shop;
  saveLoad->DataNeme = "DataNeme";

  auto* snap = view->AddComponent<store::ScrollSnapRect>();
  snap->ScrollRectComponent = scroll;
  // In Persian the row reads from the right, so the arrows change sides: each points the way
  // it pages.
  const bool rtl = ::ui::CurrentLanguage() == ::ui::Language::Persian;
  // Only the glyphs swap: the left button still calls PreviousScreen in both languages.
  snap->Arrows[0] = MakeButton("Previous", panel, {-420, 60}, {120, 160}, rtl ? ">" : "<",
                               [snap] { snap->PreviousScreen(); });
  snap->Arrows[1] = MakeButton("Next", panel, {420, 60}, {120, 160}, rtl ? "<" : ">",
                               [snap] { snap->NextScreen(); });

  auto* buy = panel->AddComponent<store::BuyButton>();
  // The handler copies the pointer, so the fields of buy can be filled in below, the last of them
  // at the end of this function, as long as no tap comes before then.
  GameObject* buyButton =
      MakeButton("Buy", panel, {0, -270}, {560, 130}, "BUY", [buy] { buy->ButtonAction(); });
  snap->Buy_Button = buyButton->GetComponent<engine::Button>();
  buy->ButtonText = buyButton->GetComponentInChildren<engine::Text>();
  buy->CurrentStore = shop;
  buy->CurrentScroll = snap;
  buy->SaveLoad = saveLoad;

  // Themes: a preview of the chosen court and one button per theme, with its check mark.
  GameObject* themes = Panel("Themes", canvas, {0, -400}, {1000, 560}, ui::colors::kPanel);
  Label("Head", themes, {0, 230}, {900, 70}, ::ui::Say("Court"), 44);
  auto* theme = themes->AddComponent<store::ThemeController>();
  theme->BgPreview = ui::Picture("Preview", themes, {-340, -20}, {220, 380}, "Themes/0/bg_0")
                         ->GetComponent<engine::Image>();
  for (int i = 0; i < kThemes; ++i) {
    const std::string id = std::to_string(i);
    // Centres run -110, 40, 190, 340; buttons 130 wide at steps of 150 leave gaps of 20.
    const engine::Vector2 at{-110.0f + 150.0f * static_cast<float>(i), 20};
    GameObject* b =
        MakeButton("Theme" + id, themes, at, {130, 220}, "", [theme, i] { theme->SelectTheme(i); });
    ui::Picture("Picture", b, {0, 0}, {110, 200}, "Themes/" + id + "/bg_" + id);
    // Marks are pushed in theme order, so entry i belongs to the button that calls SelectTheme(i);
    // keep the two in step.
    theme->ThemeCheck.push_back(Label("Check", b, {0, -150}, {120, 80}, "✓", 48)->gameObject());
  }
  MakeButton("Back", canvas, {0, -830}, {360, 120}, ::ui::Say("Back"),
             [] { engine::SceneManager::LoadScene(records::scene::kMainscen); });
  // Last, so that it is drawn above everything else.
  buy->NoMoneyPanel =
      ui::Notice("NoMoneyPanel", canvas,
                 ::ui::Say("Not enough stars yet. Stars are in the baskets of the dunk game."));
}

}  // namespace scenes
