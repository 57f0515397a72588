/*
 * Shows the hub's advertisement counts on the panel each frame, after bounding the requirement
 * whenever the panel is enabled; without a live hub neither step does anything.
 */
#include "hub/Kingadplay.h"

#include <string>

#include "engine/Widgets.h"
#include "hub/Mainish.h"

namespace hub {

void Kingadplay::OnEnable() {
  Mainish* hub = Mainish::instance;
  if (!hub) return;
  if (hub->finalmustwatch == 0) hub->finalmustwatch = 2;
  // A requirement of 14 becomes 10, while 9 stays.
  if (hub->finalmustwatch > 9) hub->finalmustwatch = 10;
  hub->mustwatch = hub->finalmustwatch;
}

void Kingadplay::Update() {
  Mainish* hub = Mainish::instance;
  if (!hub) return;
  mustwhatch->text = std::to_string(hub->finalmustwatch);
  watchadtxt->text = std::to_string(hub->watchad);
  watch->interactable = hub->watchad < hub->finalmustwatch;
}

void Kingadplay::Startadking() {}

}  // namespace hub
