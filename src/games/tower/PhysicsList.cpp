#include "games/tower/PhysicsList.h"

#include "engine/GameObject.h"
#include "engine/Object.h"
#include "engine/physics/Rigidbody2D.h"

namespace tower {

void AddToPhysicsList(std::vector<engine::GameObject*>& list, std::size_t limit,
                      engine::GameObject* obj) {
  if (!obj || !obj->CompareTag("Dead")) return;
  list.push_back(obj);
  if (list.size() <= limit) return;
  // An object landed on twice is listed twice; its body may be gone already.
  if (auto* body = list.front()->GetComponent<engine::Rigidbody2D>()) engine::Object::Destroy(body);
  list.erase(list.begin());
}

}  // namespace tower
