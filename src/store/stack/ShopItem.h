#pragma once
// One button of a shop: the item's picture, price, lock and selection mark.

#include "engine/Component.h"
#include "store/stack/ShopItemData.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

namespace stack {

class ShopItem : public engine::Component {
 public:
  ShopItemData itemData;
  engine::Image* thumbNailImage = nullptr;
  engine::Text* costText = nullptr;
  engine::GameObject* selectedOverlayImg = nullptr;
  engine::GameObject* lockImg = nullptr;

  /// Shows the item: its picture, its cost as decimal text and its lock.
  void setItem(const ShopItemData& item);
  /// Locks (true) or unlocks the item; the lock picture follows.
  void toggleLock(bool status);
  /// Shows or hides the selection mark.
  void toggleselection(bool status);
};

}  // namespace stack
