/*
 * Lets the shared climbing camera read the paid match's static start flag.
 */
#include "games/dunk/CameraFollow.h"

#include "match/DunkMatch.h"

namespace dunk {

bool CameraFollow::started() const {
  return match::DunkMatch::isStart;
}

}  // namespace dunk
