/*
 * Walks the runtime's objects when enabled, gathers the other active ones that carry a OneNotice,
 * then deactivates them. Its own object is left out of the list.
 */
#include "ui/OneNotice.h"

#include "engine/GameObject.h"
#include "engine/Runtime.h"

namespace ui {

void OneNotice::OnEnable() {
  std::vector<engine::GameObject*> others;
  for (const auto& o : engine::Runtime::Current()->objects())
    if (o && o.get() != gameObject() && !o->destroyed() && o->activeInHierarchy())
      if (o->GetComponent<OneNotice>()) others.push_back(o.get());
  for (engine::GameObject* o : others) o->SetActive(false);  // after the walk: hiding can create
}

}  // namespace ui
