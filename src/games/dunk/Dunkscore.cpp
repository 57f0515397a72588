/*
 * Publishes itself as the scene's score keeper and passes a reached target on to the manager as a
 * win.
 */
#include "games/dunk/Dunkscore.h"

#include "engine/Singleton.h"
#include "games/dunk/FreeDunk.h"

namespace dunk {

void Dunkscore::Awake() {
  Instance = this;
}

void Dunkscore::OnDestroy() {
  engine::ReleaseInstance(Instance, this);
}

void Dunkscore::TargetReached() {
  if (gameManager) gameManager->Win();
}

}  // namespace dunk
