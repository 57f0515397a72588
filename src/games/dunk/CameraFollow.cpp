/*
 * Gates the shared climbing camera on DunkMatch's static start flag.
 */
#include "games/dunk/CameraFollow.h"

#include "match/DunkMatch.h"
#include "replay/CurrentMatch.h"

namespace dunk {

void CameraFollow::Awake() {
  // The flag is static, so loading a scene alone never resets it.
  if (replay::CurrentMatch()) cameraIsMove = false;
}

bool CameraFollow::started() const {
  return match::DunkMatch::isStart;
}

}  // namespace dunk
