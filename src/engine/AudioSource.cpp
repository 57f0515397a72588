/*
 * Looks up the listener as a service of the current runtime, which must exist.
 */
#include "engine/AudioSource.h"

#include "engine/Runtime.h"

namespace engine {

AudioListener& AudioListener::Get() {
  return Runtime::Current()->Service<AudioListener>();
}

}  // namespace engine
