#pragma once
// A swinging basket of the free dunk scene: no start-up step and no difficulty; it swings about
// the startPosition the scene gives it.

#include "games/dunk/SwingingBasket.h"

namespace dunk {

class Freebasket : public SwingingBasket {
 public:
  Freebasket() : SwingingBasket(1.0f, 1.7f) {}
};

}  // namespace dunk
