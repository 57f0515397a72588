/*
 * Looks sounds up by name or position and plays them through one shared source.
 */
#include "games/stack/kit/TeqSoundManger.h"

#include "engine/Log.h"

namespace stack {

void TeqSoundManger::Awake() {
  if (!audioSource) audioSource = GetComponent<engine::AudioSource>();
  // Of two sounds with the same name the later one wins. Names added to audios after this are not
  // found by PlaySound, though the index overload reads audios directly.
  for (const Audio& a : audios) soundDictionary[a.audioName] = a.clip;
}

void TeqSoundManger::Play(const std::string& clip) {
  if (!audioSource) return;
  audioSource->clip = clip;
  audioSource->Play();
}

void TeqSoundManger::PlaySound(const std::string& clipName) {
  auto it = soundDictionary.find(clipName);
  if (it == soundDictionary.end()) {
    engine::Debug::LogError("audio clip does not exist");
    return;
  }
  Play(it->second);
}

void TeqSoundManger::playSound(int index) {
  if (index < 0 || static_cast<std::size_t>(index) >= audios.size()) return;
  Play(audios[static_cast<std::size_t>(index)].clip);
}

}  // namespace stack
