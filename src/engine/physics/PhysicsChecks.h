#pragma once
// Internal to the physics binding: checks of the values callers hand to it.

#include <cmath>
#include <initializer_list>
#include <string>
#include <string_view>

namespace engine::physics_checks {

/// True when every value is finite.
inline bool Finite(std::initializer_list<float> values) {
  for (float v : values)
    if (!std::isfinite(v)) return false;
  return true;
}
/// Logs the error "<who>: <what> refused (not a finite value)".
void LogRefused(std::string_view who, std::string_view what);
/// A number as log lines show it ("0.5", "-1", "nan").
std::string Show(float v);

}  // namespace engine::physics_checks
