#pragma once
// A picture drawn in the world at its object's Transform.

#include <string>

#include "engine/Component.h"
#include "engine/Math.h"

namespace engine {

class SpriteRenderer : public Component {
 public:
  /// Resource path of the picture (for instance "Balls/3").
  std::string sprite;
  Color color = Color::white();
  /// Size in world units at scale 1.
  Vector2 size{1, 1};
  /// Higher orders are drawn over lower ones.
  int sortingOrder = 0;
  bool flipX = false;
};

}  // namespace engine
