#pragma once
// Plays what the live runtime's audio sources ask for through SDL audio. A source's own clip
// (Play) replaces what that source played before and stops with Stop; other clips (PlayOneShot)
// overlap. A muted source is not heard, and every voice follows its source's mute and volume
// and the listener volume from frame to frame. Clips are WAV files by resource path under the
// assets folder ("Sounds/coin" is assets/Sounds/coin.wav).

#include <map>
#include <string>
#include <vector>

#include "engine/AudioSource.h"
#include "engine/GameObject.h"
#include "shell/desktop/AudioMixer.h"

namespace shell {

class AudioPlayer {
 public:
  /// Opens the default audio device; without one the app stays silent and says so once.
  explicit AudioPlayer(std::string assetsDir);
  ~AudioPlayer();
  AudioPlayer(const AudioPlayer&) = delete;
  AudioPlayer& operator=(const AudioPlayer&) = delete;

  bool hasDevice() const { return device_ != 0; }
  /// Starts the sounds asked for since the last call, follows mute and volumes, and keeps the
  /// device supplied for a few frames ahead; call once per frame.
  void Update();
  const AudioMixer& mixer() const { return mixer_; }
  /// The mixer voice playing a source's own clip, or 0 (for tests).
  int VoiceOf(const engine::AudioSource* source) const;

 private:
  struct Voice {
    int id;
    engine::Ref<engine::AudioSource> source;
    float volume;  // of a one-shot: the source's volume and scale when it was asked for
    bool own;      // the source's own clip rather than a one-shot
    bool loop;
  };
  AudioClip Clip(const std::string& path);
  void Start(engine::AudioSource& source, const engine::AudioSource::Request& r);
  void Follow();
  void Feed();

  std::string dir_;
  unsigned device_ = 0;
  AudioMixer mixer_;
  std::vector<Voice> voices_;
  std::map<std::string, AudioClip> clips_;  // missing ones map to null
  std::vector<float> buffer_;
};

}  // namespace shell
