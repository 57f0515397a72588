/*
 * Activates the popup if one is set, otherwise does nothing.
 */
#include "ui/Showpopup.h"

#include "engine/GameObject.h"

namespace ui {

void Showpopup::Showpop() {
  if (popup) popup->SetActive(true);
}

}  // namespace ui
