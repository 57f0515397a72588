/*
 * Asks the condition once a frame and calls SetActive only on a change; without a condition the
 * objects are hidden.
 */
#include "ui/ShownWhen.h"

#include "engine/GameObject.h"

namespace ui {

void ShownWhen::LateUpdate() {
  const bool shown = condition && condition();
  for (const engine::Ref<engine::GameObject>& o : objects)
    if (o && o->activeSelf() != shown) o->SetActive(shown);
}

}  // namespace ui
