/*
 * Holds the mute state in isMuted, which a press of the button flips and then passes on to the
 * music source and the two icons. Widgets and source may be left unset; the state still flips.
 */
#include "ui/Musiccontrol.h"

#include "engine/AudioSource.h"
#include "engine/GameObject.h"
#include "engine/Widgets.h"
#include "platform/System.h"
#include "platform/net/RemoteClient.h"
#include "platform/net/RemoteData.h"

namespace ui {

void Musiccontrol::Start() {
  if (toggleButton) toggleButton->onClick.AddListener([this] { ToggleMute(); });
  UpdateIcons();
}

void Musiccontrol::UpdateIcons() {
  if (muteIcon) muteIcon->SetActive(isMuted);
  if (unmuteIcon) unmuteIcon->SetActive(!isMuted);
}

void Musiccontrol::ToggleMute() {
  isMuted = !isMuted;
  if (musicSource) musicSource->mute = isMuted;
  UpdateIcons();
}

void Musiccontrol::QuitGame() {
  platform::System::Quit();
  platform::Remote().Logout();
}

}  // namespace ui
