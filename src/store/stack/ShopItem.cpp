/*
 * Keeps its own copy of an item and mirrors it on whichever widgets are set. toggleLock changes
 * that copy, which ShopManager reads to tell a choice from an offer to buy.
 */
#include "store/stack/ShopItem.h"

#include "engine/GameObject.h"
#include "engine/Widgets.h"
#include "games/stack/kit/UIManager.h"

namespace stack {

void ShopItem::setItem(const ShopItemData& item) {
  itemData = item;
  if (thumbNailImage) thumbNailImage->sprite = item.thumbnail;
  if (costText) costText->text = DecimalText(item.cost);
  toggleLock(item.isLocked);
}

void ShopItem::toggleLock(bool status) {
  itemData.isLocked = status;
  if (lockImg) lockImg->SetActive(status);
}

void ShopItem::toggleselection(bool status) {
  if (selectedOverlayImg) selectedOverlayImg->SetActive(status);
}

}  // namespace stack
