#pragma once
// Sound as data: what a source asks to play. A front end drains the requests and plays them,
// honouring mute, the source's volume and the listener volume.

#include <string>
#include <vector>

#include "engine/Component.h"

namespace engine {

/// The global volume of everything heard, 0 to 1, per runtime.
struct AudioListener {
  float volume = 1;
  /// The live runtime's listener.
  static AudioListener& Get();
};

class AudioSource : public Component {
 public:
  struct Request {
    std::string clip;
    float volume;
    bool loop;
  };

  /// Clip (resource path) played by Play().
  std::string clip;
  float volume = 1;
  bool mute = false;
  bool loop = false;
  bool playOnAwake = false;

  /// A source that plays on awake starts its clip each time it is enabled; disabling it (or
  /// hiding its object) stops it, so hidden music is silent and shown music plays again.
  void OnEnable() override {
    if (playOnAwake) Play();
  }
  void OnDisable() override { Stop(); }
  /// Plays the source's own clip from the start, replacing what it played before.
  void Play() {
    playing_ = true;
    requests_.push_back({clip, volume, loop});
  }
  /// Plays a clip once over whatever the source is playing.
  void PlayOneShot(const std::string& oneShot, float scale = 1) {
    requests_.push_back({oneShot, volume * scale, false});
  }
  void Stop() { playing_ = false; }
  bool isPlaying() const { return playing_; }
  /// The play requests made since the last call; muted sources still record theirs.
  std::vector<Request> TakeRequests() {
    playCount_ += static_cast<int>(requests_.size());
    std::vector<Request> out;
    out.swap(requests_);
    return out;
  }
  /// Every request made since the source was created; for tests.
  int playCount() const { return playCount_ + static_cast<int>(requests_.size()); }

 private:
  bool playing_ = false;
  std::vector<Request> requests_;
  int playCount_ = 0;
};

}  // namespace engine
