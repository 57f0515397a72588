/*
 * Ties the shared climbing camera to the free scene's static start flag.
 */
#include "games/dunk/Dunkfreecamera.h"

#include "games/dunk/FreeDunk.h"

namespace dunk {

bool Dunkfreecamera::started() const {
  return FreeDunk::isStart;
}

}  // namespace dunk
