#pragma once
// Switches the remote-data client's diagnostic logging on when it starts.

#include "engine/Component.h"

namespace ui {

class testuni : public engine::Component {
 public:
  void Start() override;
};

}  // namespace ui
