#pragma once
// The basket pool: a fixed number of hidden copies of the basket template, made when the scene
// starts; the first one is shown at once. A basket hidden by the clearing zone is back in the
// pool. The pool never grows.

#include <cstdint>
#include <vector>

#include "engine/Component.h"
#include "engine/Object.h"

namespace dunk {

class BasketPoolManager : public engine::Component {
 public:
  /// The pool of the loaded scene, or null.
  static inline BasketPoolManager* Instace = nullptr;

  std::vector<engine::GameObject*> pooledObjects;
  /// The basket to copy; each copy is placed at the pool's own position.
  engine::Template objectToPool;
  int32_t amountToPool = 0;

  void Awake() override;
  /// Makes amountToPool hidden copies in a fresh list, then shows the first one.
  void Start() override;
  void OnDestroy() override;

  /// The first copy in list order that is not active in the scene, or null when all are in use.
  engine::GameObject* GetPooledObject() const;
};

}  // namespace dunk
