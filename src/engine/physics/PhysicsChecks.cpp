/*
 * Formats the messages the physics components log about values they refuse or adjust.
 */
#include "engine/physics/PhysicsChecks.h"

#include <cmath>
#include <cstdio>

#include "engine/Log.h"

namespace engine::physics_checks {

void LogRefused(std::string_view who, std::string_view what) {
  Debug::LogError(std::string(who) + ": " + std::string(what) + " refused (not a finite value)");
}

std::string Show(float v) {
  char buf[32];
  // At most six significant digits are printed, so 32 bytes are enough; 1e-4f gives "0.0001".
  std::snprintf(buf, sizeof buf, "%g", static_cast<double>(v));
  return buf;
}

}  // namespace engine::physics_checks
