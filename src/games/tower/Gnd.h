#pragma once
// The staked tower's ground.

#include "games/tower/Ground.h"
#include "games/tower/Winmanager.h"

namespace tower {

class Gnd : public Ground<Winmanager> {};

}  // namespace tower
