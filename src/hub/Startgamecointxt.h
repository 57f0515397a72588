#pragma once
// Font sizing of a stake label: 36 for a one-character text, 12 for anything longer, word wrapping
// only beyond four characters.

#include "engine/Component.h"

namespace engine {
class Text;
}

namespace hub {

class Startgamecointxt : public engine::Component {
 public:
  float maxSize = 36;
  float minSize = 12;

  /// Takes the text widget on its own object.
  void Start() override;
  /// Sizes the font from the text's length, every physics step.
  void FixedUpdate() override;

 private:
  engine::Text* text_ = nullptr;
};

}  // namespace hub
