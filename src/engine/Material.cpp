/*
 * Looks colours up with find, so reading never adds a slot.
 */
#include "engine/Material.h"

namespace engine {

Color Material::GetColor(const std::string& name) const {
  auto it = colors_.find(name);
  return it == colors_.end() ? Color::white() : it->second;
}

}  // namespace engine
