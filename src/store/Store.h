#pragma once
// The ball-skin shop's offers: one ItemHolder (picture) and one Item (price and flags) per
// offer, in page order, built when the shop starts.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Object.h"
#include "store/Item.h"

namespace store {

class ItemHolder;

class Store : public engine::Component {
 public:
  engine::GameObject* SpawnTransform = nullptr;  // the holders' parent
  engine::Template holderTemplate;               // builds one ItemHolder
  std::vector<Item> CurrentItemList;
  std::vector<ItemHolder*> HolderList;
  int32_t ItemsCount = 0;
  std::string ResourcePath;  // folder of the offer pictures

  /// Builds the offers (CreateStore).
  void Start() override;

  /// One holder and one priced offer per index.
  void CreateStore();
  /// Each holder shows its offer's own picture, dimmed while it is not bought, and marks the
  /// offer in use.
  void UpdateItemSprite();
};

}  // namespace store
