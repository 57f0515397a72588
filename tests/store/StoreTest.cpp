// The ball-skin shop and the court themes through their real scene: prices by index, buying
// with stars and using, the shop file, and the paged list's swipes.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/GameObject.h"
#include "engine/SpriteRenderer.h"
#include "engine/Widgets.h"
#include "games/dunk/MoneyManager.h"
#include "hub/UnsentResults.h"
#include "hub/UnsentWrite.h"
#include "money/OrderClaim.h"
#include "money/UnsentPayout.h"
#include "platform/AtomicFile.h"
#include "platform/DataFolder.h"
#include "platform/PreferencesStore.h"
#include "platform/Settings.h"
#include "store/BuyButton.h"
#include "store/ItemHolder.h"
#include "store/SaveLoad.h"
#include "store/ScrollSnapRect.h"
#include "store/ShopFile.h"
#include "store/Store.h"
#include "store/ThemeController.h"
#include "support/AppHarness.h"
#include "support/TempDir.h"

using testing_support::AppHarness;

namespace {

// The pointers are borrowed from the loaded scene, so a test that loads Skinstore again fetches
// them anew instead of using the earlier ones.
struct Shop {
  store::Store* store;
  store::BuyButton* buy;
  store::ScrollSnapRect* scroll;
  store::SaveLoad* file;
};

/// A data folder of the test's own, for the shop file.
class StoreFolder {
 public:
  // Each test declares this before its harness, so the path is set before a scene loads and the
  // folder outlives the harness.
  StoreFolder() { platform::SetPersistentDataPath(dir_.path().string()); }

 private:
  testing_support::TempDir dir_;
};

/// Opens the shop with `stars`, optionally with another offer count, and waits for its set-up.
Shop Open(AppHarness& h, int32_t stars, int itemsCount = 0) {
  // The balance is stored before the scene loads, so the shop's set-up already finds it.
  platform::PlayerPrefs::SetInt("Star", stars);
  h.Load("Skinstore", [&] {
    // Zero leaves the scene's own count alone. Another count is set during the load, because the
    // offer list is built from it by the time the wait below ends.
    if (itemsCount) h.Get<store::Store>("StorePanel")->ItemsCount = itemsCount;
  });
  h.Wait(0.5);
  return {h.Get<store::Store>("StorePanel"), h.Get<store::BuyButton>("StorePanel"),
          h.Get<store::ScrollSnapRect>("StorePanel/Offers"), h.Get<store::SaveLoad>("StorePanel")};
}

}  // namespace

TEST(SkinShop, PricesGoByIndexAndAnOfferIsBoughtWithStarsThenUsed) {
  struct Case {
    int page;
    int32_t stars, price;
    bool bought;
  };
  const Case cases[] = {
      {10, 100, 100, true}, {11, 149, 150, false}, {11, 150, 150, true}, {21, 500, 200, true},
      {40, 250, 250, true}, {41, 0, 0, true},      {44, 7, 0, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.page);
    StoreFolder folder;
    AppHarness h;
    platform::AppSettings().Set("language", "en");  // the captions as they stand in English
    Shop s = Open(h, c.stars, 45);
    ASSERT_EQ(s.store->CurrentItemList.size(), 45u);
    EXPECT_EQ(s.store->CurrentItemList[static_cast<std::size_t>(c.page)].ItemPrice, c.price);
    s.scroll->SetPage(c.page);
    store::BuyButton::RaiseUpdateText();
    EXPECT_EQ(h.TextOf("StorePanel/Buy/Text"), "BUY FOR " + std::to_string(c.price));
    h.Click("StorePanel/Buy");
    EXPECT_EQ(s.store->CurrentItemList[static_cast<std::size_t>(c.page)].IsBough, c.bought);
    EXPECT_EQ(h.IsShown("NoMoneyPanel"), !c.bought);
    EXPECT_EQ(dunk::MoneyManager::Instance->MoneyValue, c.bought ? c.stars - c.price : c.stars);
    EXPECT_EQ(platform::PlayerPrefs::GetInt("Star"), c.bought ? c.stars - c.price : c.stars);
    if (!c.bought) continue;
    EXPECT_EQ(h.TextOf("StorePanel/Buy/Text"), "USE");
    h.Click("StorePanel/Buy");  // now in use: the shop closes
    EXPECT_FALSE(h.IsShown("StorePanel"));
    EXPECT_EQ(platform::PlayerPrefs::GetInt("BallId"), c.page);
    EXPECT_EQ(platform::PlayerPrefs::GetInt("FirstStart"), 1);
    EXPECT_TRUE(s.store->CurrentItemList[static_cast<std::size_t>(c.page)].IsSelected);
  }
}

TEST(SkinShop, TheShopFileKeepsWhatWasBoughtAndGrantsTheFirstBallOnlyWithAFile) {
  StoreFolder folder;
  AppHarness h;
  Shop s = Open(h, 0);
  // No file yet: nothing is granted, and the locked picture shows.
  EXPECT_FALSE(s.store->CurrentItemList[0].IsBough);
  EXPECT_EQ(s.store->HolderList[0]->ItemImage->sprite, "Balls/Locked");
  EXPECT_FALSE(std::filesystem::exists(s.file->FilePath()));

  // A file with fewer entries than offers (as an older version wrote).
  ASSERT_TRUE(platform::WriteFileAtomically(
      s.file->FilePath(), store::ShopFile::Write({{100, false, false}, {70, true, false}})));
  h.Load("Skinstore");
  h.Wait(0.5);
  s = {h.Get<store::Store>("StorePanel"), nullptr, nullptr, h.Get<store::SaveLoad>("StorePanel")};
  const auto& offers = s.store->CurrentItemList;
  EXPECT_TRUE(offers[0].IsBough);  // granted: no skin chosen yet, and a file exists
  EXPECT_TRUE(offers[0].IsSelected);
  EXPECT_EQ(offers[1].ItemPrice, 70);  // from the file
  EXPECT_TRUE(offers[1].IsBough);
  EXPECT_EQ(offers[2].ItemPrice, 100);  // computed
  EXPECT_FALSE(offers[2].IsBough);
  EXPECT_EQ(s.store->HolderList[1]->ItemImage->sprite, "Balls/1");
  EXPECT_EQ(s.store->HolderList[2]->ItemImage->sprite, "Balls/Locked");

  // What is saved reads back.
  s.file->Save();
  std::vector<store::Item> read;
  std::string error;
  ASSERT_TRUE(store::ShopFile::Read(*platform::ReadWholeFile(s.file->FilePath()), read, error))
      << error;
  ASSERT_EQ(read.size(), offers.size());
  EXPECT_TRUE(read[1].IsBough);

  // An unreadable file is logged and ignored; the offers keep their computed state.
  std::ofstream(s.file->FilePath(), std::ios::trunc) << "not a shop file";
  h.Load("Skinstore");
  h.Wait(0.5);
  EXPECT_FALSE(h.Get<store::Store>("StorePanel")->CurrentItemList[1].IsBough);
  EXPECT_TRUE(h.logs().ContainsSubstring("The shop file is unreadable ("));

  // ClearData forgets what was bought and every preference.
  platform::PlayerPrefs::SetInt("ThemeId", 2);
  auto* keeper = h.Get<store::SaveLoad>("StorePanel");
  keeper->SavedList.assign(6, {});
  h.Get<store::Store>("StorePanel")->CurrentItemList[3].IsBough = true;
  // ... but the bookings kept for the server, which are the player's money on its way.
  platform::PlayerPrefs::SetString(hub::UnsentWrite::kKey, "1\n{}");
  platform::PlayerPrefs::SetString(hub::UnsentResults::kKey, "[]");
  platform::PlayerPrefs::SetString(money::UnsentPayout::kKey, "{}");
  platform::PlayerPrefs::SetString(money::OrderClaim::kKey, "1:2:0");
  platform::PlayerPrefs::SetInt("PendingOrderCompletion", 7);
  keeper->ClearData();
  EXPECT_FALSE(h.Get<store::Store>("StorePanel")->CurrentItemList[3].IsBough);
  EXPECT_FALSE(platform::PlayerPrefs::HasKey("ThemeId"));
  EXPECT_EQ(platform::PlayerPrefs::GetString(hub::UnsentWrite::kKey), "1\n{}");
  EXPECT_EQ(platform::PlayerPrefs::GetString(hub::UnsentResults::kKey), "[]");
  EXPECT_EQ(platform::PlayerPrefs::GetString(money::UnsentPayout::kKey), "{}");
  EXPECT_EQ(platform::PlayerPrefs::GetString(money::OrderClaim::kKey), "1:2:0");
  EXPECT_EQ(platform::PlayerPrefs::GetInt("PendingOrderCompletion"), 7);
}

TEST(SkinShop, ASlowDragSnapsAndAFastSwipeMovesOnePage) {
  StoreFolder folder;
  AppHarness h;
  Shop s = Open(h, 0);
  ASSERT_NE(s.scroll, nullptr);
  EXPECT_EQ(s.scroll->CurrentPage, 0);
  EXPECT_FALSE(h.IsShown("StorePanel/Previous"));
  const engine::Vector2 centre =
      h.Find("StorePanel/Offers")->rectTransform()->ScreenRect().center();
  struct Case {
    const char* name;
    float dx;
    int frames;  // how long the drag takes (60 per second)
    int page;    // where it comes to rest
  };
  // The cases share one scene, so each drag starts on the page where the last one rested: 0, 0, 1,
  // 2, 1, 1. A negative dx moves towards later pages. Speed matters as well as distance: 150
  // pixels over 40 frames (about 0.67 s) snaps back, while 200 over 6 frames (0.1 s) turns a page.
  const Case cases[] = {
      {"a short slow drag snaps back", -150, 40, 0},
      {"a fast swipe moves one page on", -200, 6, 1},
      {"a long slow drag rests on the nearest page", -700, 40, 2},
      {"a fast swipe back moves one page back", 200, 6, 1},
      {"a drag too short for a swipe snaps back", -60, 3, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    h.Press(centre.x, centre.y);
    h.Frames(1);
    h.Drag(centre.x + c.dx, centre.y, c.frames);
    // Buying is blocked while the list is held, and must be possible again once it has come to
    // rest.
    EXPECT_FALSE(h.Get<engine::Button>("StorePanel/Buy")->interactable);
    h.Release();
    h.Wait(1);
    EXPECT_EQ(s.scroll->CurrentPage, c.page);
    EXPECT_FALSE(s.scroll->_lerp);
    EXPECT_TRUE(h.Get<engine::Button>("StorePanel/Buy")->interactable);
    const engine::Vector2 at = s.scroll->_container->anchoredPosition;
    // The list must end exactly on the page's position, not merely nearer to it than to another.
    EXPECT_FLOAT_EQ(at.x, s.scroll->_pagePositions[static_cast<std::size_t>(c.page)].x);
  }
}

TEST(CourtThemes, ChoosingAThemeShowsOnlyItsMarkAndItsPictures) {
  StoreFolder folder;
  AppHarness h;
  Open(h, 0);
  h.Click("Themes/Theme2");
  EXPECT_EQ(platform::PlayerPrefs::GetInt("ThemeId"), 2);
  // All four marks are checked, so one left showing on another theme fails too.
  for (int i = 0; i < 4; ++i)
    EXPECT_EQ(h.IsShown("Themes/Theme" + std::to_string(i) + "/Check"), i == 2) << i;
  auto* theme = h.Get<store::ThemeController>("Themes");
  EXPECT_EQ(theme->BgPreview->sprite, "Themes/2/bg_2");
}

TEST(CourtThemes, TheDunkCourtWearsTheChosenTheme) {
  StoreFolder folder;
  AppHarness h;
  // The theme is chosen before the court loads, as its pictures are checked only two frames later.
  platform::PlayerPrefs::SetInt("ThemeId", 3);
  h.Load("FreeDunk");
  h.Frames(2);
  EXPECT_EQ(h.Get<engine::SpriteRenderer>("Background")->sprite, "Themes/3/bg_3");
  EXPECT_EQ(h.Get<engine::SpriteRenderer>("WallLeft")->sprite, "Themes/3/wall_3");
  EXPECT_EQ(h.Get<engine::SpriteRenderer>("WallRight")->sprite, "Themes/3/wall_3");
}
