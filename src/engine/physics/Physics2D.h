#pragma once
// Settings of the 2D physics world of the live runtime.

#include "engine/Math.h"

namespace engine::Physics2D {
/// Acceleration of bodies with gravity scale 1, in m/s².
Vector2 gravity();
/// Sets the gravity; a value that is not finite is refused and logged.
void SetGravity(Vector2 g);
}  // namespace engine::Physics2D
