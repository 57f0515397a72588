/*
 * The timer and the buttons share Hide(), which deactivates the object without destroying it.
 */
#include "ui/Dismiss.h"

#include "engine/GameObject.h"

namespace ui {

void Dismiss::OnEnable() {
  if (autohide) Invoke([this] { Hide(); }, static_cast<float>(hidetime));
}

void Dismiss::Hide() {
  gameObject()->SetActive(false);
}

}  // namespace ui
