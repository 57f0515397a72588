#pragma once
// Shows a Persian welcome, stored in logical order, on a label when it starts.

#include "engine/Component.h"

namespace engine {
class Text;
}

namespace ui {

class zabantest : public engine::Component {
 public:
  engine::Text* startText = nullptr;
  void Start() override;
};

}  // namespace ui
