#pragma once
// Mixes playing clips into one mono stream. Plain data and arithmetic, no device: the player
// feeds what it mixes to SDL.

#include <memory>
#include <vector>

namespace shell {

/// Mono samples from -1 to 1 at the mixer's rate.
using AudioClip = std::shared_ptr<const std::vector<float>>;

class AudioMixer {
 public:
  static constexpr int kRate = 44100;

  /// Starts playing a clip from its beginning at this gain; answers the voice's id.
  int Start(AudioClip clip, float gain, bool loop);
  /// Changes the gain of a playing voice; an unknown id is ignored.
  void SetGain(int id, float gain);
  /// Stops a voice; an unknown or finished one is ignored.
  void Stop(int id);
  bool IsPlaying(int id) const;
  /// The gain of a playing voice, 0 for an unknown one.
  float Gain(int id) const;
  std::size_t voiceCount() const { return voices_.size(); }
  /// Writes the sum of every voice for the next `frames` samples into out, held within -1 to 1;
  /// voices that reach their end (and do not loop) finish.
  void Mix(float* out, int frames);

 private:
  struct Voice {
    int id;
    AudioClip clip;
    std::size_t position = 0;
    float gain = 1;
    bool loop = false;
  };
  Voice* Find(int id);
  std::vector<Voice> voices_;
  int nextId_ = 1;
};

}  // namespace shell
