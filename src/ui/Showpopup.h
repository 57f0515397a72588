#pragma once
// Opens a popup from a button.

#include "engine/Component.h"

namespace ui {

class Showpopup : public engine::Component {
 public:
  engine::GameObject* popup = nullptr;
  /// Shows popup.
  void Showpop();
};

}  // namespace ui
