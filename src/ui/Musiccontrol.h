#pragma once
// A mute button for the music, with an icon for each state.

#include "engine/Component.h"

namespace engine {
class AudioSource;
class Button;
}  // namespace engine

namespace ui {

class Musiccontrol : public engine::Component {
 public:
  engine::AudioSource* musicSource = nullptr;
  engine::GameObject* muteIcon = nullptr;
  engine::GameObject* unmuteIcon = nullptr;
  engine::Button* toggleButton = nullptr;
  bool isMuted = false;

  /// Binds ToggleMute to the button and shows the icon of the current state.
  void Start() override;
  /// Shows muteIcon and hides unmuteIcon while muted, the reverse otherwise.
  void UpdateIcons();
  /// Flips isMuted, mutes or unmutes the music to match, and updates the icons.
  void ToggleMute();
  /// Closes the app and logs out of the remote-data client.
  void QuitGame();
};

}  // namespace ui
