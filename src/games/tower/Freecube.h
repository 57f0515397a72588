#pragma once
// The free tower's cube: the staked cube reporting to the object tagged "Freetower".

#include "games/tower/Cube.h"

namespace tower {

class Freecube : public Cube {
 protected:
  CubeCatcher* FindManager() const override;
};

}  // namespace tower
