/*
 * Builds two lists that run in parallel, so entry i of HolderList and of CurrentItemList are the
 * same offer. UpdateItemSprite relies on that shared index.
 */
#include "store/Store.h"

#include "engine/GameObject.h"
#include "engine/Widgets.h"
#include "store/ItemHolder.h"

namespace store {

void Store::Start() {
  CreateStore();
}

void Store::CreateStore() {
  for (int i = 0; i < ItemsCount; ++i) {
    engine::GameObject* holder =
        holderTemplate ? engine::Object::Instantiate(holderTemplate, {},
                                                     engine::Quaternion::identity(), SpawnTransform)
                       : nullptr;
    // A null is stored when there is no holder; skipping it would shift later holders onto other
    // offers' items.
    HolderList.push_back(holder ? holder->GetComponent<ItemHolder>() : nullptr);
    Item item;
    item.ItemPrice = PriceOfIndex(i);
    CurrentItemList.push_back(item);
  }
}

void Store::UpdateItemSprite() {
  for (std::size_t i = 0; i < HolderList.size() && i < CurrentItemList.size(); ++i) {
    ItemHolder* h = HolderList[i];
    if (!h || !h->ItemImage) continue;
    // With index 3, a bought offer shows ResourcePath + "/3".
    h->ItemImage->sprite = CurrentItemList[i].IsBough ? ResourcePath + "/" + std::to_string(i)
                                                      : ResourcePath + "/Locked";
  }
}

}  // namespace store
