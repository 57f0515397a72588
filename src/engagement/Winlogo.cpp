/*
 * Flags the leaderboard for a refresh on Start, or does nothing when no Leader instance exists.
 */
#include "engagement/Winlogo.h"

#include "engagement/Leader.h"

namespace engagement {

void Winlogo::Start() {
  if (Leader::instance) Leader::instance->needupdte = true;
}

}  // namespace engagement
