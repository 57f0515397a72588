#pragma once
// The stack game's sound player with its on/off setting, kept in the local player data.

#include "games/stack/kit/TeqSoundManger.h"

namespace stack {

class SoundManager : public TeqSoundManger {
 public:
  bool isSoundOn = true;
  static inline SoundManager* m_instance = nullptr;

  /// The live sound player, found in the scene when none is kept.
  static SoundManager* Instance();

  void Awake() override;
  /// Takes the saved setting and applies it.
  void Start() override;
  void OnDestroy() override;
  /// Plays "UI", flips the setting, applies it and saves it at once.
  void toggleSoundOnOff();
  /// Listener volume 1 when on, 0 when off; the sound button's picture follows.
  void applySoundSetting();
};

}  // namespace stack
