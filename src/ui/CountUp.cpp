#include "ui/CountUp.h"

#include <algorithm>

#include "engine/Time.h"
#include "engine/Widgets.h"

namespace ui {

void CountUp::Count(int64_t from, int64_t to) {
  from_ = from;
  to_ = to;
  elapsed_ = 0;
  counting_ = from != to;
  Show(from);
}

void CountUp::Follow(int64_t value, bool countRises) {
  if (showing_ && value == to_) return;
  if (showing_ && countRises && value > shown_) {
    Count(shown_, value);
    return;
  }
  to_ = value;
  counting_ = false;
  Show(value);
}

void CountUp::Update() {
  if (!counting_) return;
  elapsed_ += engine::Time::deltaTime();
  const float share = seconds > 0 ? std::min(1.0f, elapsed_ / seconds) : 1.0f;
  // The last step lands on the value itself, not on a rounded share of the way to it.
  Show(share >= 1.0f ? to_
                     : from_ + static_cast<int64_t>(static_cast<double>(to_ - from_) * share));
  if (share >= 1.0f) counting_ = false;
}

void CountUp::Show(int64_t value) {
  shown_ = value;
  showing_ = true;
  if (label) label->text = caption + std::to_string(value);
}

}  // namespace ui
