#pragma once
// The app's scene table: every scene the app can load, by name.

#include <string>

#include "records/SceneNames.h"

namespace scenes {

/// The scene the app opens in.
inline constexpr const char* kFirstScene = records::scene::kIntroscene;
/// The scene that tells the player why the app cannot work as started, with a Quit button; it
/// shows the text given to SetStartProblem.
inline constexpr const char* kStartProblemScene = records::scene::kStartproblem;

/// The text the start-problem scene shows (for the live runtime).
void SetStartProblem(const std::string& text);

/// Registers every scene builder of the app with the live runtime.
void RegisterAppScenes();

}  // namespace scenes
