#pragma once
// The language settings page, a hidden panel opened from the hub's settings.

#include <functional>

#include "engine/GameObject.h"
#include "ui/Texts.h"

namespace scenes {

/// Builds the hidden page under parent: title bar with back button, the four language toggles
/// as one choice (the app's language on), a Persian welcome and a music mute button; returns
/// its root. Switching English or Persian on calls choose with that language, when given.
engine::GameObject* BuildLanguagePage(engine::GameObject* parent,
                                      std::function<void(::ui::Language)> choose = {});
/// Makes the app speak language from now on and in later runs, and draws the overlay and the
/// scene that is showing again in it (the hub anew); nothing when it speaks it already.
void SpeakAndRedraw(::ui::Language language);

}  // namespace scenes
