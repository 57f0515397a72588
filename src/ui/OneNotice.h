#pragma once
// Marks a notice: showing one hides any other notice that is showing, so notices never stack
// (the newest message is the one the player reads and answers).

#include "engine/Component.h"

namespace ui {

class OneNotice : public engine::Component {
 public:
  /// Hides every other shown object that carries a OneNotice.
  void OnEnable() override;
};

}  // namespace ui
