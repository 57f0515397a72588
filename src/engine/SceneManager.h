#pragma once
// Scenes by name. A load takes effect at the end of the current frame: every object not kept
// by DontDestroyOnLoad is destroyed, the scene's builder runs, its objects are told Awake and
// OnEnable, then the scene-loaded listeners are called.

#include <functional>
#include <string>
#include <vector>

namespace engine::SceneManager {
/// Registers a builder under a name; names are matched without regard to letter case.
void RegisterScene(const std::string& name, std::function<void()> builder);
/// The registered scene names, as registered.
std::vector<std::string> SceneNames();
/// Asks for a load at the end of this frame; an unknown name logs an error and nothing changes.
void LoadScene(const std::string& name);
/// Whether a load asked for in this frame is still to take effect.
bool IsLoadPending();
/// Registered name of the loaded scene.
std::string GetActiveSceneName();
/// Whether two scene names name the same scene (letter case does not count).
bool SameSceneName(const std::string& a, const std::string& b);
/// Whether the loaded scene is the one this name names.
bool IsActiveScene(const std::string& name);
}  // namespace engine::SceneManager
