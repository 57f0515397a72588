#pragma once
// An orthographic camera: what part of the world the screen shows.

#include "engine/Component.h"
#include "engine/Math.h"

namespace engine {

class Camera : public Component {
 public:
  /// Half the height of the view in world units.
  float orthographicSize = 5;
  Color backgroundColor{0.1f, 0.1f, 0.15f, 1};

  /// The first active, enabled camera on an object tagged "MainCamera", or null.
  static Camera* main();

  /// World point seen at a screen point (pixels, origin lower-left); z is kept from the input.
  Vector3 ScreenToWorldPoint(Vector3 screen) const;
  /// Screen point (pixels) where a world point is seen.
  Vector3 WorldToScreenPoint(Vector3 world) const;
  /// World units per screen pixel.
  float UnitsPerPixel() const;
};

}  // namespace engine
