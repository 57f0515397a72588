/*
 * Keeps a list of copies for each configured item and hands out the first one that is not active.
 * There is no call to give a copy back: deactivating it makes it free again. The two lists run in
 * parallel, so the index IndexOf finds in itemsToPool also picks the copies in pooledItemsList;
 * their order must not change after the pool is built.
 */
#include "games/stack/kit/ObjectPooler.h"

#include "engine/Log.h"

namespace stack {

engine::GameObject* ObjectPooler::Copy(const PoolItem& item) {
  engine::GameObject* o = engine::Object::Instantiate(item.objectToPool);
  o->SetActive(false);
  return o;
}

void ObjectPooler::CreateObjectPool() {
  pooledItemsList.clear();
  for (const PoolItem& item : itemsToPool) {
    std::vector<engine::GameObject*> copies;
    // An amount of zero or less makes no copies, but the empty list is still added, which keeps
    // the two lists in step.
    for (int32_t i = 0; i < item.amountToPool; ++i) copies.push_back(Copy(item));
    pooledItemsList.push_back(std::move(copies));
  }
}

// The first of two equal names wins. The search is bounded by both lists, so an item added after
// the pool was built is not found.
int ObjectPooler::IndexOf(const std::string& itemName) const {
  for (std::size_t i = 0; i < itemsToPool.size() && i < pooledItemsList.size(); ++i)
    if (itemsToPool[i].itemName == itemName) return static_cast<int>(i);
  engine::Debug::LogError(
      "Item with this name not found. Compare the assigned name and the name being passed");
  return -1;
}

engine::GameObject* ObjectPooler::GetPooledObject(const std::string& itemName, bool activeState) {
  const int index = IndexOf(itemName);
  if (index < 0) return nullptr;
  auto& copies = pooledItemsList[static_cast<std::size_t>(index)];
  for (engine::GameObject* o : copies) {
    // A copy under an inactive parent counts as free too. One handed out with activeState false
    // stays free by this test until the caller shows it, so a second request before that gets the
    // same copy.
    if (!o->activeInHierarchy()) {
      o->SetActive(activeState);
      return o;
    }
  }
  const PoolItem& item = itemsToPool[static_cast<std::size_t>(index)];
  if (!item.shouldExpand) return nullptr;
  engine::GameObject* o = Copy(item);
  o->SetActive(activeState);
  // The new copy joins the list, so later requests can reuse it and the disable methods reach it.
  copies.push_back(o);
  return o;
}

engine::GameObject* ObjectPooler::GetPooledObject(ObjectPoolItems item, bool activeState) {
  return GetPooledObject(NameOf(item), activeState);
}

engine::GameObject* ObjectPooler::GetPooledObject(ObjectPoolItems item, engine::Vector3 position,
                                                  bool activeState) {
  engine::GameObject* o = GetPooledObject(item, activeState);
  // Placement comes after the copy has been set to activeState; a null from an exhausted pool or
  // unknown name is passed on.
  if (o) o->transform().SetPosition(position);
  return o;
}

engine::GameObject* ObjectPooler::GetPooledObject(ObjectPoolItems item,
                                                  const engine::Transform& node, bool activeState) {
  engine::GameObject* o = GetPooledObject(item, activeState);
  if (o) {
    o->transform().SetPosition(node.position());
    o->transform().SetRotation(node.rotation());
  }
  return o;
}

void ObjectPooler::disablePooled(const std::string& itemName) {
  const int index = IndexOf(itemName);
  if (index < 0) return;
  for (engine::GameObject* o : pooledItemsList[static_cast<std::size_t>(index)])
    if (o->activeSelf()) o->SetActive(false);
}

void ObjectPooler::disableAllPooled() {
  for (auto& copies : pooledItemsList)
    for (engine::GameObject* o : copies)
      if (o->activeSelf()) o->SetActive(false);
}

}  // namespace stack
