/*
 * Refits the label's font to its text at each physics step, so a changed text needs no call.
 */
#include "ui/TextSizing.h"

#include <algorithm>
#include <cmath>

#include "engine/Widgets.h"
#include "platform/text/UnicodeText.h"

namespace ui {

void TextSizing::Start() {
  text_ = GetComponent<engine::Text>();
}

// Idtextsize at 10 units: t = (10 - 6) * 0.125 = 0.5, so the size is 36 - 24 * 0.5 = 24.
int TextSizing::SizeFor(float n) const {
  const float t = std::clamp((n - start_) * rate_, 0.0f, 1.0f);
  return static_cast<int>(std::lround(maxSize + (minSize - maxSize) * t));
}

void TextSizing::FixedUpdate() {
  if (!text_) return;
  const auto n = static_cast<float>(platform::UnicodeText::Utf16Length(text_->text));
  text_->fontSize = SizeFor(n);
  text_->resizeTextForBestFit = false;
  text_->wordWrap = n > 4;
}

}  // namespace ui
