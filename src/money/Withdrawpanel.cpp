/*
 * Passes this component's enable and disable events on to a separate panel object.
 */
#include "money/Withdrawpanel.h"

#include "engine/GameObject.h"

namespace money {

void Withdrawpanel::OnEnable() {
  if (panel) panel->SetActive(true);
}

void Withdrawpanel::OnDisable() {
  if (panel) panel->SetActive(false);
}

}  // namespace money
