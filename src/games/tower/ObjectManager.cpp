/*
 * Hands the object to the shared list function, which freezes the oldest cube once a sixth is
 * listed.
 */
#include "games/tower/ObjectManager.h"

#include "games/tower/PhysicsList.h"

namespace tower {

void ObjectManager::AddObject(engine::GameObject* obj) {
  AddToPhysicsList(deadObjects, kMaxObjects, obj);
}

}  // namespace tower
