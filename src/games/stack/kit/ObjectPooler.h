#pragma once
// The stack game's object pool: hidden copies of the slab, the cut piece and the effect, made
// when the pool wakes and handed out by name, so no object is made during play (unless an item
// may grow).

#include <string>
#include <vector>

#include "engine/Math.h"
#include "games/stack/kit/LazySingleton.h"
#include "games/stack/kit/ObjectPoolItems.h"
#include "games/stack/kit/PoolItem.h"

namespace stack {

class ObjectPooler : public LazySingleton<ObjectPooler> {
 public:
  /// The items, set in the scene.
  std::vector<PoolItem> itemsToPool;
  /// The copies of each item, in the order of itemsToPool.
  std::vector<std::vector<engine::GameObject*>> pooledItemsList;

  void Awake() override {
    instance = this;
    CreateObjectPool();
  }

  /// Makes amountToPool hidden copies of every item.
  void CreateObjectPool();
  /// The first copy of the item that is not shown, set to activeState; when all are in use, a
  /// new copy if the item may grow, else null. An unknown name logs an error and answers null.
  engine::GameObject* GetPooledObject(const std::string& itemName, bool activeState);
  engine::GameObject* GetPooledObject(ObjectPoolItems item, bool activeState);
  /// As GetPooledObject, then placed at position.
  engine::GameObject* GetPooledObject(ObjectPoolItems item, engine::Vector3 position,
                                      bool activeState);
  /// As GetPooledObject, then given the position and rotation of node.
  engine::GameObject* GetPooledObject(ObjectPoolItems item, const engine::Transform& node,
                                      bool activeState);
  /// Hides every shown copy of the item.
  void disablePooled(const std::string& itemName);
  /// Hides every shown copy of every item.
  void disableAllPooled();

 private:
  int IndexOf(const std::string& itemName) const;
  engine::GameObject* Copy(const PoolItem& item);
};

}  // namespace stack
