#pragma once
// The language settings page, a hidden panel opened from the hub's settings.

#include "engine/GameObject.h"

namespace scenes {

/// Builds the hidden page under parent: title bar with back button, the four language toggles
/// (the app's language on), a Persian welcome and a music mute button; returns its root.
engine::GameObject* BuildLanguagePage(engine::GameObject* parent);

}  // namespace scenes
