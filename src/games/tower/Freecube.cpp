/*
 * Redirects the inherited contact code to a Freetower; with none in the scene the result is null,
 * which Cube checks before reporting.
 */
#include "games/tower/Freecube.h"

#include "engine/Object.h"
#include "games/tower/Freetower.h"

namespace tower {

CubeCatcher* Freecube::FindManager() const {
  engine::GameObject* o = engine::Object::FindWithTag("Freetower");
  return o ? o->GetComponent<Freetower>() : nullptr;
}

}  // namespace tower
