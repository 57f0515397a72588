#pragma once
// The app's scene table: every scene the app can load, by name.

#include "records/SceneNames.h"

namespace scenes {

/// The scene the app opens in.
inline constexpr const char* kFirstScene = records::scene::kIntroscene;

/// Registers every scene builder of the app with the live runtime.
void RegisterAppScenes();

}  // namespace scenes
