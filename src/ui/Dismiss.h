#pragma once
// A notice that can hide itself: from a button, or on its own some seconds after it is shown.

#include <cstdint>

#include "engine/Component.h"

namespace ui {

class Dismiss : public engine::Component {
 public:
  bool autohide = false;
  std::int32_t hidetime = 3;

  /// With autohide on, hides the object hidetime seconds after it is shown.
  void OnEnable() override;
  /// Hide() and Dismisss() hide the object (for buttons).
  void Hide();
  void Dismisss() { Hide(); }
};

}  // namespace ui
