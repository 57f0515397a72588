#pragma once
// A swinging basket of the paid dunk scenes: it swings about its own x, faster for players the
// match manager flags as hard or veteran.

#include "games/dunk/SwingingBasket.h"

namespace match {
class DunkMatch;
}

namespace dunk {

class Basketmove : public SwingingBasket {
 public:
  Basketmove() : SwingingBasket(1.2f, 1.7f) {}

  match::DunkMatch* dunkManager = nullptr;

  /// Adds 0.4 to speed, 0.3 more when the manager's hardsit is set and 0.5 more when its
  /// veteran is set; takes the basket's x as the swing centre.
  void Start() override;
};

}  // namespace dunk
