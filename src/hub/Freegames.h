#pragma once
// The free-play buttons of the hub: each counts a free game in the hub's "00" played counter,
// writes the record and loads the free game's scene.

#include "engine/Component.h"

namespace hub {

class Freegames : public engine::Component {
 public:
  engine::GameObject* freetower = nullptr;
  engine::GameObject* freedunk = nullptr;
  engine::GameObject* freestack = nullptr;
  bool once = false, once1 = false, once2 = false;

  /// Free tower: s00 + 1, write, "FreeTower".
  void Towerfree();
  /// Free dunk: d00 + 1, write, "FreeDunk".
  void Dunkfree();
  /// Free stack: c00 + 1, write, "FreeStack".
  void Stackfree();
};

}  // namespace hub
