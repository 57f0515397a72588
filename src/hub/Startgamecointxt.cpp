/*
 * Sizes the label again at each fixed step from its current length, so a changed text needs no
 * call here.
 */
#include "hub/Startgamecointxt.h"

#include <algorithm>
#include <cmath>

#include "engine/Widgets.h"
#include "platform/UnicodeText.h"

namespace hub {

void Startgamecointxt::Start() {
  text_ = GetComponent<engine::Text>();
}

void Startgamecointxt::FixedUpdate() {
  if (!text_) return;
  auto n = static_cast<float>(platform::UnicodeText::Utf16Length(text_->text));
  // Lengths 0 and 1 give t = 0 and so maxSize; 2 and more give 1 and so minSize.
  float t = std::clamp(n - 1, 0.0f, 1.0f);
  text_->fontSize = static_cast<int>(std::lround(maxSize + t * (minSize - maxSize)));
  text_->resizeTextForBestFit = false;
  text_->wordWrap = n > 4;
}

}  // namespace hub
