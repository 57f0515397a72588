/*
 * Sets the label's text once at start, or does nothing when startText is null.
 */
#include "ui/zabantest.h"

#include "engine/Widgets.h"

namespace ui {

void zabantest::Start() {
  if (startText) startText->text = "به بازی ما خوش آمدید";
}

}  // namespace ui
