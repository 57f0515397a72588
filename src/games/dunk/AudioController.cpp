/*
 * Plays dunk sounds through whichever controller woke last, which Instance points to.
 */
#include "games/dunk/AudioController.h"

#include "engine/AudioSource.h"
#include "engine/Singleton.h"

namespace dunk {

void AudioController::Awake() {
  Instance = this;
}

void AudioController::OnDestroy() {
  engine::ReleaseInstance(Instance, this);
}

void AudioController::PlayAudio(const std::string& clip) {
  if (audioSource) audioSource->PlayOneShot(clip);
}

// Taking a member pointer, such as &AudioController::coinSound, lets callers name a clip without
// checking Instance themselves.
void AudioController::Play(std::string AudioController::*clip) {
  if (Instance) Instance->PlayAudio(Instance->*clip);
}

}  // namespace dunk
