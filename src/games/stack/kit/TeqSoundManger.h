#pragma once
// Plays the stack game's sounds by name through one audio source: a new sound cuts the last.

#include <map>
#include <string>
#include <vector>

#include "engine/AudioSource.h"
#include "games/stack/kit/Audio.h"
#include "games/stack/kit/AudioClips.h"

namespace stack {

class TeqSoundManger : public engine::Component {
 public:
  /// The sounds, set in the scene.
  std::vector<Audio> audios;
  engine::AudioSource* audioSource = nullptr;
  std::map<std::string, std::string> soundDictionary;

  /// Takes the object's audio source and files every sound under its name.
  void Awake() override;
  void playSound(AudioClips clipName) { PlaySound(NameOf(clipName)); }
  /// Plays the named sound; an unknown name logs "audio clip does not exist".
  void PlaySound(const std::string& clipName);
  /// Plays audios[index]; an index out of range plays nothing.
  void playSound(int index);

 private:
  void Play(const std::string& clip);
};

}  // namespace stack
