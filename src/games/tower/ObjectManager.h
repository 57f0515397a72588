#pragma once
// A stand-alone physics list with a fixed limit; no step of a tower match feeds it.

#include <vector>

#include "engine/Component.h"

namespace tower {

class ObjectManager : public engine::Component {
 public:
  static constexpr int kMaxObjects = 5;
  std::vector<engine::GameObject*> deadObjects;

  /// As the tower manager's AddObject, with the limit kMaxObjects.
  void AddObject(engine::GameObject* obj);
};

}  // namespace tower
