#pragma once
// The slab-skin shop: the catalogue, cash and bought skins from the local player data; every
// choice and purchase is saved at once.

#include "store/stack/ShopManager.h"
#include "store/stack/SkinList.h"

namespace stack {

class SkinsShopManager : public ShopManager<SkinItemData> {
 public:
  SkinList skinList;
  /// Cash a watched advertisement pays.
  float adRewardCash = 0;

  /// Plays "UI", takes and shows the cash, opens the shop screen.
  void OpenSkinsScreen();
  /// Asks for a rewarded advertisement that pays adRewardCash.
  void WatchAdForCash();

 protected:
  std::vector<SkinItemData> GetDefaultList() override;
  float Getcash() override;
  std::vector<int32_t> GetUnlockedItemIDs() override;
  int32_t GetSelectedItemID() override;
  void ItemSelected(bool isAlreadyPurchased, bool hasSufficientCash,
                    const ShopItemData& item) override;
  void ItemPurcahsed(bool success, float remaingingCash, int32_t newUnlockedId) override;

 private:
  void ShowCash();
};

}  // namespace stack
