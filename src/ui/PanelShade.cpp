/*
 * Switches the image component on and off and leaves the object itself active.
 */
#include "ui/PanelShade.h"

#include <algorithm>

#include "engine/Widgets.h"

namespace ui {

engine::Image* PanelShade::image() {
  return gameObject()->GetComponent<engine::Image>();
}

void PanelShade::Start() {
  LateUpdate();
}

void PanelShade::LateUpdate() {
  engine::Image* shade = image();
  if (!shade) return;
  // With no panels listed, any_of is false and the shade stays off.
  shade->SetEnabled(std::any_of(panels.begin(), panels.end(), [](engine::GameObject* p) {
    return p && !p->destroyed() && p->activeInHierarchy();
  }));
}

}  // namespace ui
