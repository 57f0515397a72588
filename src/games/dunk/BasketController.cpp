/*
 * Resets a basket in two halves: the star when it is enabled, the net's trigger just before it is
 * hidden.
 */
#include "games/dunk/BasketController.h"

#include "engine/physics/Collider2D.h"

namespace dunk {

void BasketController::OnEnable() {
  if (Star) Star->SetActive(true);
}

void BasketController::OnTriggerEnter2D(engine::Collider2D* other) {
  if (!other->gameObject()->CompareTag("DestroyPool")) return;
  if (coll) coll->SetEnabled(true);
  gameObject()->SetActive(false);
}

}  // namespace dunk
