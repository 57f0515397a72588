#pragma once
// A shop of items bought with the stack game's cash: one button per item under a container;
// choosing a bought item selects it, choosing a locked one offers it for buying.

#include <algorithm>
#include <vector>

#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/Widgets.h"
#include "store/stack/ShopItem.h"

namespace stack {

template <class Item>
class ShopManager : public engine::Component {
 public:
  engine::GameObject* container = nullptr;
  engine::Template shopItemPrefab;
  ShopItem* selectedShopItem = nullptr;
  ShopItem* selectedShopItemforBuying = nullptr;
  float availableCash = 0;
  std::vector<int32_t> unlockedItemIDs;
  int32_t selectedItemID = 0;

  void Start() override { InitShopList(); }

  /// Takes cash, bought IDs and the selection from the hooks and makes one button per item.
  void InitShopList() {
    availableCash = Getcash();
    unlockedItemIDs = GetUnlockedItemIDs();
    selectedItemID = GetSelectedItemID();
    for (const Item& item : GetDefaultList()) {
      engine::GameObject* o = engine::Object::Instantiate(shopItemPrefab, {}, {}, container);
      ShopItem* shopItem = o->GetComponent<ShopItem>();
      if (!shopItem) continue;
      shopItem->setItem(item);
      if (auto* button = o->GetComponent<engine::Button>())
        button->onClick.AddListener([this, shopItem] { selectItem(shopItem); });
      if (std::find(unlockedItemIDs.begin(), unlockedItemIDs.end(), item.ID) !=
          unlockedItemIDs.end())
        shopItem->toggleLock(false);
      if (item.ID == selectedItemID) {
        shopItem->toggleselection(true);
        selectedShopItem = shopItem;
      }
    }
    shopItemsInitialised();
  }

  /// Takes the cash again.
  void RefreshScreen() { availableCash = Getcash(); }

  /// A locked item is offered for buying; a bought one becomes the selection.
  void selectItem(ShopItem* shopItem) {
    if (shopItem->itemData.isLocked) {
      selectedShopItemforBuying = shopItem;
      ItemSelected(false, shopItem->itemData.cost <= availableCash, shopItem->itemData);
      return;
    }
    Select(shopItem);
    ItemSelected(true, true, shopItem->itemData);
  }

  /// Buys the offered item when the cash covers it (unlocked, selected, paid); otherwise
  /// reports a failed purchase.
  void BuyItem() {
    ShopItem* item = selectedShopItemforBuying;
    if (item && item->itemData.cost <= availableCash) {
      item->toggleLock(false);
      Select(item);
      availableCash -= item->itemData.cost;
      ItemPurcahsed(true, availableCash, item->itemData.ID);
      selectedShopItemforBuying = nullptr;
      return;
    }
    ItemPurcahsed(false, 0, 0);
  }

 protected:
  virtual std::vector<Item> GetDefaultList() = 0;
  virtual float Getcash() = 0;
  virtual std::vector<int32_t> GetUnlockedItemIDs() = 0;
  virtual int32_t GetSelectedItemID() = 0;
  virtual void shopItemsInitialised() {}
  virtual void ItemSelected(bool isAlreadyPurchased, bool hasSufficientCash,
                            const ShopItemData& item) = 0;
  virtual void ItemPurcahsed(bool success, float remaingingCash, int32_t newUnlockedId) = 0;

 private:
  void Select(ShopItem* item) {
    if (selectedShopItem) selectedShopItem->toggleselection(false);
    item->toggleselection(true);
    selectedShopItem = item;
  }
};

}  // namespace stack
