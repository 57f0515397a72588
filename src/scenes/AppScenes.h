#pragma once
// The app's scene table: every scene the app can load, by name.

#include <string>

namespace scenes {

/// The scene the app opens in.
inline constexpr const char* kFirstScene = "Introscene";
/// The scene that tells the player why the app cannot work as started, with a Quit button; it
/// shows the text given to SetStartProblem.
inline constexpr const char* kStartProblemScene = "Startproblem";

/// The text the start-problem scene shows (for the live runtime).
void SetStartProblem(const std::string& text);

/// Registers every scene builder of the app with the live runtime.
void RegisterAppScenes();

}  // namespace scenes
