#pragma once
// A label that shows a number and counts up to it when it rises, so that gold and diamonds the
// player gains grow on screen over a short time instead of jumping. The count always ends on the
// value it was given, exactly.

#include <cstdint>
#include <string>

#include "engine/Component.h"

namespace engine {
class Text;
}

namespace ui {

class CountUp : public engine::Component {
 public:
  /// The label it writes, and what the label says before the number.
  engine::Text* label = nullptr;
  std::string caption;
  /// Seconds a count takes, however far it goes.
  float seconds = 1.0f;

  /// Shows `from` now and counts to `to` over `seconds`.
  void Count(int64_t from, int64_t to);
  /// Shows value: a rise from the number shown counts up to it when `countRises` holds (a rise
  /// during a count carries on from where the count is); anything else is shown at once.
  void Follow(int64_t value, bool countRises = true);
  /// The number on the label now.
  int64_t shown() const { return shown_; }
  /// Moves the count on by the frame's time.
  void Update() override;

 private:
  int64_t from_ = 0, to_ = 0, shown_ = 0;
  float elapsed_ = 0;
  bool counting_ = false, showing_ = false;
  void Show(int64_t value);
};

}  // namespace ui
