/*
 * Recycles baskets by their active state alone: hiding a copy is enough for GetPooledObject to
 * find it again.
 */
#include "games/dunk/BasketPoolManager.h"

#include "engine/Singleton.h"

namespace dunk {

void BasketPoolManager::Awake() {
  Instace = this;
}

void BasketPoolManager::OnDestroy() {
  engine::ReleaseInstance(Instace, this);
}

void BasketPoolManager::Start() {
  pooledObjects.clear();
  if (objectToPool) {
    for (int32_t i = 0; i < amountToPool; ++i) {
      engine::GameObject* copy = engine::Object::Instantiate(objectToPool, transform().position());
      copy->SetActive(false);
      pooledObjects.push_back(copy);
    }
  }
  if (engine::GameObject* first = GetPooledObject()) first->SetActive(true);
}

// The result is not reserved: until the caller activates it, another call returns the same copy.
engine::GameObject* BasketPoolManager::GetPooledObject() const {
  for (engine::GameObject* o : pooledObjects)
    if (!o->activeInHierarchy()) return o;
  return nullptr;
}

}  // namespace dunk
