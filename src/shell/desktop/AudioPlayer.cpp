/*
 * Turns the play requests of audio sources into mixer voices and queues the mixed samples to SDL.
 * Each update first starts what was requested, then matches the voices to their sources' present
 * state, then tops up the queue, so a new sound is heard in the same pass. A voice whose clip is
 * its source's own clip follows that source; other voices are one-shots that keep the volume they
 * were requested with.
 */
#include "shell/desktop/AudioPlayer.h"

#include <SDL.h>
#ifndef __EMSCRIPTEN__
#include <alsa/asoundlib.h>
#endif

#include <algorithm>
#include <cstring>

#include "engine/Log.h"
#include "engine/Runtime.h"
#include "shell/desktop/AssetFiles.h"

namespace shell {
namespace {

// 44100 * 6 / 100 is 2646 samples.
constexpr int kAheadSamples =
    AudioMixer::kRate * 6 / 100;  // keep 60 ms queued: covers a slow frame

#ifndef __EMSCRIPTEN__
// ALSA writes a line of its own to standard error for each device it cannot open; the one
// "No sound" line below says all a player needs.
void QuietAlsa(const char*, int, const char*, int, const char*, ...) {}
#endif

}  // namespace

AudioPlayer::AudioPlayer(std::string assetsDir) : dir_(std::move(assetsDir)) {
#ifndef __EMSCRIPTEN__
  snd_lib_error_set_handler(QuietAlsa);
#endif
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    engine::Debug::Log(std::string("No sound: ") + SDL_GetError());
    return;
  }
  SDL_AudioSpec want{};
  want.freq = AudioMixer::kRate;
  want.format = AUDIO_F32SYS;
  want.channels = 1;
  want.samples = 1024;
  SDL_AudioSpec have{};
  device_ =
      SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);  // SDL converts to the device's format
  if (device_ == 0) {
    engine::Debug::Log(std::string("No sound: ") + SDL_GetError());
    return;
  }
  // SDL opens a device paused; nothing queued would be heard without this.
  SDL_PauseAudioDevice(device_, 0);
}

AudioPlayer::~AudioPlayer() {
  if (device_) SDL_CloseAudioDevice(device_);
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

// Loads a clip once per path and converts it to mono floats at the mixer's rate, the only form the
// mixer takes.
AudioClip AudioPlayer::Clip(const std::string& path) {
  auto it = clips_.find(path);
  if (it != clips_.end()) return it->second;
  const std::string file = AssetFiles::File(dir_, path, ".wav");
  SDL_AudioSpec spec;
  Uint8* data = nullptr;
  Uint32 length = 0;
  AudioClip clip;
  if (!file.empty() && SDL_LoadWAV(file.c_str(), &spec, &data, &length)) {
    SDL_AudioCVT cvt;
    if (SDL_BuildAudioCVT(&cvt, spec.format, spec.channels, spec.freq, AUDIO_F32SYS, 1,
                          AudioMixer::kRate) >= 0) {
      // SDL converts in place, so the buffer needs room for the largest intermediate size,
      // len_mult times the input. For instance, 1000 bytes of 16-bit mono at 44100 Hz hold 500
      // samples and become 2000 bytes of floats.
      std::vector<Uint8> work(static_cast<std::size_t>(length) *
                              static_cast<std::size_t>(std::max(1, cvt.len_mult)));
      std::memcpy(work.data(), data, length);
      cvt.buf = work.data();
      cvt.len = static_cast<int>(length);
      if (cvt.needed == 0 || SDL_ConvertAudio(&cvt) == 0) {
        const int bytes = cvt.needed ? cvt.len_cvt : static_cast<int>(length);
        auto samples =
            std::make_shared<std::vector<float>>(static_cast<std::size_t>(bytes) / sizeof(float));
        std::memcpy(samples->data(), work.data(), samples->size() * sizeof(float));
        clip = samples;
      }
    }
    SDL_FreeWAV(data);
  }
  if (!clip)
    engine::Debug::LogWarning(
        "Sound not found: " + path +
        (file.empty() ? " (outside the assets folder)" : " (no " + file + ")"));
  // A failed load is stored too, as null, so a missing sound is searched for and warned about only
  // once.
  clips_[path] = clip;
  return clip;
}

// Mixer ids start at 1, which leaves 0 free to mean that the source's own clip is not playing.
int AudioPlayer::VoiceOf(const engine::AudioSource* source) const {
  for (const Voice& v : voices_)
    if (v.own && v.source.get() == source && mixer_.IsPlaying(v.id)) return v.id;
  return 0;
}

void AudioPlayer::Start(engine::AudioSource& source, const engine::AudioSource::Request& r) {
  if (source.mute) return;  // a muted source's sound is not heard, not even once unmuted
  AudioClip clip = Clip(r.clip);
  if (!clip) return;
  const bool own = r.clip == source.clip;
  if (own) {
    // Playing its own clip again restarts it instead of layering it; one-shots of the same source
    // play on. The stopped entries stay in the list until Follow removes them.
    for (const Voice& v : voices_)
      if (v.own && v.source.get() == &source) mixer_.Stop(v.id);
  }
  int id = mixer_.Start(clip, r.volume * engine::AudioListener::Get().volume, r.loop);
  voices_.push_back({id, &source, r.volume, own, r.loop});
}

void AudioPlayer::Follow() {
  const float listener = engine::AudioListener::Get().volume;
  for (const Voice& v : voices_) {
    engine::AudioSource* s = v.source.get();
    if (v.own && (!s || !s->isPlaying())) {
      mixer_.Stop(v.id);
      continue;
    }
    if (!s && v.loop) {  // a looping one-shot whose source is gone would play for ever
      mixer_.Stop(v.id);
      continue;
    }
    // An own voice has a live source here, as the first check stopped those without one. A
    // one-shot may have lost its source and then finishes at its stored volume.
    float volume = v.own ? s->volume : v.volume;
    mixer_.SetGain(v.id, s && s->mute ? 0 : volume * listener);
  }
  voices_.erase(std::remove_if(voices_.begin(), voices_.end(),
                               [this](const Voice& v) { return !mixer_.IsPlaying(v.id); }),
                voices_.end());
}

// Mixes only what the queue lacks: with 2000 samples still queued, 646 are added. Gain changes are
// therefore heard only after the samples already queued.
void AudioPlayer::Feed() {
  const int queued = static_cast<int>(SDL_GetQueuedAudioSize(device_) / sizeof(float));
  const int missing = kAheadSamples - queued;
  if (missing <= 0) return;
  buffer_.resize(static_cast<std::size_t>(missing));
  mixer_.Mix(buffer_.data(), missing);
  SDL_QueueAudio(device_, buffer_.data(), static_cast<Uint32>(buffer_.size() * sizeof(float)));
}

void AudioPlayer::Update() {
  for (auto& o : engine::Runtime::Current()->objects()) {
    if (!o) continue;
    for (engine::AudioSource* s : o->GetComponents<engine::AudioSource>())
      for (const auto& r : s->TakeRequests())
        if (device_) Start(*s, r);
  }
  if (!device_) return;
  Follow();
  Feed();
}

}  // namespace shell
