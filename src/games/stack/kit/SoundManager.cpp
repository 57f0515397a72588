/*
 * Adds a saved on/off setting to the sound player. Start and the toggle both go through
 * applySoundSetting, which keeps volume and button picture in agreement.
 */
#include "games/stack/kit/SoundManager.h"

#include "engine/Object.h"
#include "games/stack/kit/PlayerDataHandler.h"
#include "games/stack/kit/UIManager.h"

namespace stack {

SoundManager* SoundManager::Instance() {
  if (!m_instance) m_instance = engine::Object::FindObjectOfType<SoundManager>();
  return m_instance;
}

void SoundManager::Awake() {
  m_instance = this;
  TeqSoundManger::Awake();
}

void SoundManager::OnDestroy() {
  // Clears the pointer only if it is this player's, so destroying an older one leaves its
  // successor registered.
  if (m_instance == this) m_instance = nullptr;
}

void SoundManager::Start() {
  isSoundOn = PlayerDataHandler::Instance().data.soundSetting;
  applySoundSetting();
}

void SoundManager::toggleSoundOnOff() {
  // Played before the flip, so the click starts under the old setting.
  playSound(AudioClips::UI);
  isSoundOn = !isSoundOn;
  applySoundSetting();
  PlayerDataHandler& handler = PlayerDataHandler::Instance();
  handler.data.soundSetting = isSoundOn;
  handler.SaveData();
}

void SoundManager::applySoundSetting() {
  // Sounds are still played when off; the listener's volume silences them.
  engine::AudioListener::Get().volume = isSoundOn ? 1.0f : 0.0f;
  if (UIManager* ui = UIManager::Instance) ui->ToggleSoundSprite(isSoundOn);
}

}  // namespace stack
