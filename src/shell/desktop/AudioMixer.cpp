/*
 * Keeps a list of voices, each a shared clip with its own read position, and adds them up sample
 * by sample when Mix is called. Ids count up from 1 and are not reused, so a caller may hold one
 * after its voice has ended, and 0 is free to mean no voice.
 */
#include "shell/desktop/AudioMixer.h"

#include <algorithm>

namespace shell {

int AudioMixer::Start(AudioClip clip, float gain, bool loop) {
  int id = nextId_++;
  // A null or empty clip still uses up an id but gets no voice. Mix depends on this: wrapping a
  // looping empty clip would read past its end.
  if (clip && !clip->empty()) voices_.push_back({id, std::move(clip), 0, gain, loop});
  return id;
}

AudioMixer::Voice* AudioMixer::Find(int id) {
  auto it =
      std::find_if(voices_.begin(), voices_.end(), [id](const Voice& v) { return v.id == id; });
  return it == voices_.end() ? nullptr : &*it;
}

void AudioMixer::SetGain(int id, float gain) {
  if (Voice* v = Find(id)) v->gain = gain;
}

void AudioMixer::Stop(int id) {
  voices_.erase(
      std::remove_if(voices_.begin(), voices_.end(), [id](const Voice& v) { return v.id == id; }),
      voices_.end());
}

bool AudioMixer::IsPlaying(int id) const {
  return std::any_of(voices_.begin(), voices_.end(), [id](const Voice& v) { return v.id == id; });
}

float AudioMixer::Gain(int id) const {
  for (const Voice& v : voices_)
    if (v.id == id) return v.gain;
  return 0;
}

void AudioMixer::Mix(float* out, int frames) {
  std::fill(out, out + frames, 0.0f);
  for (Voice& v : voices_) {
    const std::vector<float>& s = *v.clip;
    for (int i = 0; i < frames; ++i) {
      if (v.position >= s.size()) {
        if (!v.loop) break;
        // Wraps only when another sample is needed, so a loop may rest at its end between calls.
        v.position = 0;
      }
      out[i] += s[v.position++] * v.gain;
    }
  }
  // Limited after all voices are added, so 0.8 and 0.7 give 1 rather than 1.5, while 0.8, 0.7 and
  // -0.6 keep their true sum of 0.9.
  for (int i = 0; i < frames; ++i) out[i] = std::clamp(out[i], -1.0f, 1.0f);
  voices_.erase(
      std::remove_if(voices_.begin(), voices_.end(),
                     [](const Voice& v) { return !v.loop && v.position >= v.clip->size(); }),
      voices_.end());
}

}  // namespace shell
