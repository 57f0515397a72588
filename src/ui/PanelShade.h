#pragma once
// A dimmed shade over the whole screen that shows exactly while one of its panels does. It is
// made before its panels, so it is drawn under them and over everything made before it, and it
// catches the clicks that would reach what the panels cover: a panel is answered or closed
// before the screen under it can be used again.

#include <vector>

#include "engine/Component.h"
#include "engine/GameObject.h"

namespace engine {
class Image;
}

namespace ui {

class PanelShade : public engine::Component {
 public:
  /// The panels it shades; it shows while any of them is shown.
  std::vector<engine::GameObject*> panels;

  void Start() override;
  /// Follows the panels after every other update of the frame, so it is right when drawn.
  void LateUpdate() override;

 private:
  engine::Image* image();
};

}  // namespace ui
