#pragma once
// The free tower's ground.

#include "games/tower/Freetower.h"
#include "games/tower/Ground.h"

namespace tower {

class TowerGnd : public Ground<Freetower> {};

}  // namespace tower
