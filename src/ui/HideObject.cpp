/*
 * OnEnable records the tagged objects, kept ones included, and OnDisable shows exactly that list
 * again.
 */
#include "ui/HideObject.h"

#include "engine/Object.h"

namespace ui {

void HideObject::OnEnable() {
  Game3ds.clear();
  for (engine::GameObject* o : engine::Object::FindGameObjectsWithTag("needhide")) {
    Game3ds.push_back(o);
    if (!Keeps(o)) o->SetActive(false);
  }
}

void HideObject::OnDisable() {
  for (auto& o : Game3ds)
    if (o && !o->destroyed()) o->SetActive(true);
}

}  // namespace ui
