/*
 * Connects the generic shop to the saved player data. The base class reads its starting state
 * through the getters, then reports choices and purchases to ItemSelected and ItemPurcahsed, which
 * write them back and save. The cash exists twice, in the player data and as availableCash, so a
 * change to the first must be followed by RefreshScreen.
 */
#include "store/stack/SkinsShopManager.h"

#include "engine/Log.h"
#include "games/stack/kit/PlayerDataHandler.h"
#include "games/stack/kit/SoundManager.h"
#include "games/stack/kit/UIManager.h"
#include "store/stack/AdsManager.h"
#include "ui/Texts.h"

namespace stack {
namespace {

void PlayUi() {
  if (SoundManager* s = SoundManager::Instance()) s->playSound(AudioClips::UI);
}

PlayerData& Data() {
  return PlayerDataHandler::Instance().data;
}

}  // namespace

std::vector<SkinItemData> SkinsShopManager::GetDefaultList() {
  SkinList copy = skinList;
  return copy.skins;
}

float SkinsShopManager::Getcash() {
  return Data().cash;
}

std::vector<int32_t> SkinsShopManager::GetUnlockedItemIDs() {
  return Data().unlockedSkinItems;
}

int32_t SkinsShopManager::GetSelectedItemID() {
  return Data().selectedSkinID;
}

void SkinsShopManager::ShowCash() {
  if (UIManager* ui = UIManager::Instance)
    if (ui->cashText) ui->cashText->text = DecimalText(Data().cash);
}

void SkinsShopManager::ItemSelected(bool isAlreadyPurchased, bool hasSufficientCash,
                                    const ShopItemData& item) {
  PlayUi();
  if (isAlreadyPurchased) {
    Data().selectedSkinID = item.ID;
    PlayerDataHandler::Instance().SaveData();
    return;
  }
  if (UIManager* ui = UIManager::Instance)
    ui->ToggleOpenCostPopUp(true,
                            ::ui::Say(hasSufficientCash ? "buy this skin?" : "Insufficient cash!"));
}

// remaingingCash is the whole new balance, not the price: 50 in cash and a cost of 20 arrive as
// 30. A failed purchase passes zeros, so they must not be stored; the pop-up closes either way.
void SkinsShopManager::ItemPurcahsed(bool success, float remaingingCash, int32_t newUnlockedId) {
  PlayUi();
  if (success) {
    PlayerData& d = Data();
    d.unlockedSkinItems.push_back(newUnlockedId);
    d.selectedSkinID = newUnlockedId;
    d.cash = remaingingCash;
    PlayerDataHandler::Instance().SaveData();
    ShowCash();
  }
  if (UIManager* ui = UIManager::Instance) ui->ToggleOpenCostPopUp(false, "");
}

void SkinsShopManager::OpenSkinsScreen() {
  PlayUi();
  RefreshScreen();
  ShowCash();
  if (UIManager* ui = UIManager::Instance) ui->OpenScreen(UIScreensList::SkinsShop);
}

// The reward goes into the player data before RefreshScreen copies it to availableCash. Without
// that refresh the next purchase would write back a balance lacking the reward.
void SkinsShopManager::WatchAdForCash() {
  AdsManager::ShowRewardedAd(
      [this] {
        Data().cash += adRewardCash;
        PlayerDataHandler::Instance().SaveData();
        RefreshScreen();
        ShowCash();
      },
      [] { engine::Debug::Log("watch Ad for Cash failed"); });
}

}  // namespace stack
