/*
 * Converts between screen pixels and world units for a view centred on the camera's position. One
 * scale, taken from the screen height, serves both axes, so a wider screen shows more world.
 * Camera rotation plays no part.
 */
#include "engine/Camera.h"

#include "engine/Object.h"
#include "engine/Screen.h"

namespace engine {

Camera* Camera::main() {
  for (GameObject* o : Object::FindGameObjectsWithTag("MainCamera"))
    for (Camera* c : o->GetComponents<Camera>())
      if (c->isActiveAndEnabled()) return c;
  return nullptr;
}

float Camera::UnitsPerPixel() const {
  // The view is twice orthographicSize high: size 5 on a 1000-pixel screen gives 10 / 1000 = 0.01
  // units per pixel.
  return 2 * orthographicSize / static_cast<float>(Screen::height());
}

Vector3 Camera::ScreenToWorldPoint(Vector3 screen) const {
  Vector3 c = transform().position();
  float u = UnitsPerPixel();
  return {c.x + (screen.x - Screen::width() / 2.0f) * u,
          c.y + (screen.y - Screen::height() / 2.0f) * u, screen.z};
}

Vector3 Camera::WorldToScreenPoint(Vector3 world) const {
  Vector3 c = transform().position();
  float u = UnitsPerPixel();
  return {(world.x - c.x) / u + Screen::width() / 2.0f,
          (world.y - c.y) / u + Screen::height() / 2.0f, world.z - c.z};
}

}  // namespace engine
