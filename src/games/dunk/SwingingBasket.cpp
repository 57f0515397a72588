#include "games/dunk/SwingingBasket.h"

#include <cmath>

#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/physics/Rigidbody2D.h"
#include "replay/CurrentMatch.h"

namespace dunk {

void SwingingBasket::FixedUpdate() {
  if (!Xdirection) return;
  const double t = replay::Time::time();
  engine::Vector3 p = transform().position();
  p.x = startPosition + range * static_cast<float>(std::sin(t * speed));
  if (!body_) body_ = GetComponent<engine::Rigidbody2D>();
  engine::Rigidbody2D* body = body_.get();
  if (body && body->bodyType() == engine::RigidbodyType2D::Kinematic) {
    // A moving body carries a ball resting in its net; one that jumps from place to place
    // knocks it out. It sweeps this step's last stretch of the swing and ends the step where
    // the swing puts it.
    const float v = range * speed * static_cast<float>(std::cos(t * speed));
    p.x -= v * static_cast<float>(engine::Time::fixedDeltaTime());
    body->SetVelocity({v, 0});
  }
  transform().SetPosition(p);
}

}  // namespace dunk
