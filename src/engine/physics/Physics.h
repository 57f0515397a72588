#pragma once
// Settings of the 3D physics of the live runtime.

#include "engine/Math.h"

namespace engine::Physics {
/// Acceleration of 3D bodies that use gravity, in m/s² (0, -9.81, 0 to start with).
Vector3 gravity();
/// Sets the gravity; a value that is not finite is refused and logged.
void SetGravity(Vector3 g);
}  // namespace engine::Physics
