#include "games/dunk/SwingingBasket.h"

#include <cmath>

#include "engine/Time.h"

namespace dunk {

void SwingingBasket::FixedUpdate() {
  if (!Xdirection) return;
  engine::Vector3 p = transform().position();
  p.x = startPosition + range * std::sin(engine::Time::time() * speed);
  transform().SetPosition(p);
}

}  // namespace dunk
