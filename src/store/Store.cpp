/*
 * Builds the shop's offers and draws their state. Position i ties together HolderList,
 * CurrentItemList, the picture's name and the BallId that BuyButton stores, so the order of the
 * offers must not change.
 */
#include "store/Store.h"

#include "engine/GameObject.h"
#include "engine/Widgets.h"
#include "store/ItemHolder.h"

namespace store {
namespace {

// A ball not bought yet shows through this tint: its own picture, dimmed.
constexpr engine::Color kLockedTint{0.5f, 0.5f, 0.55f, 0.8f};

}  // namespace

void Store::Start() {
  CreateStore();
}

// Appends without clearing, so a second call would double the offers.
void Store::CreateStore() {
  for (int i = 0; i < ItemsCount; ++i) {
    engine::GameObject* holder =
        holderTemplate ? engine::Object::Instantiate(holderTemplate, {},
                                                     engine::Quaternion::identity(), SpawnTransform)
                       : nullptr;
    // A null is pushed too, keeping both lists the same length; UpdateItemSprite skips it.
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
    const Item& item = CurrentItemList[i];
    h->ItemImage->sprite = ResourcePath + "/" + std::to_string(i);
    h->ItemImage->color = item.IsBough ? engine::Color::white() : kLockedTint;
    if (h->UsedMark) h->UsedMark->SetActive(item.IsSelected);
  }
}

}  // namespace store
