/*
 * Scales the turn by the frame time, so the spin does not depend on frame rate: 100 degrees per
 * second over 0.02 s is 2 degrees.
 */
#include "games/tower/Rotateyy.h"

#include "engine/Time.h"

namespace tower {

void Rotateyy::Update() {
  transform().Rotate({0, rotationSpeed * engine::Time::deltaTime(), 0});
}

}  // namespace tower
