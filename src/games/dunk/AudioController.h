#pragma once
// The sound keeper of the dunk scenes: every dunk sound is a one-shot on one source, so sounds
// overlap instead of cutting each other off.

#include <string>

#include "engine/Component.h"

namespace engine {
class AudioSource;
}

namespace dunk {

class AudioController : public engine::Component {
 public:
  /// The sound keeper of the loaded scene, or null when the scene has none.
  static inline AudioController* Instance = nullptr;

  engine::AudioSource* audioSource = nullptr;
  std::string bounseSound;
  std::string rimSound;
  std::string netSound;
  std::string shotSound;
  std::string coinSound;

  void Awake() override;
  void OnDestroy() override;

  /// Plays the clip once on audioSource; nothing when there is no source.
  void PlayAudio(const std::string& clip);
  /// Plays the clip through the scene's sound keeper, if the scene has one.
  static void Play(std::string AudioController::*clip);
};

}  // namespace dunk
