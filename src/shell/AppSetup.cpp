/*
 * Picks the data folder and brings up the process-wide services of an app run, each step after
 * those it draws on. Preferences and settings are opened from the folder first, then the remote
 * client is built from the loaded settings, and the scenes are registered last.
 */
#include "shell/AppSetup.h"

#include <cstdlib>
#include <filesystem>
#include <random>

#include "engine/Log.h"
#include "engine/Random.h"
#include "platform/DataFolder.h"
#include "platform/PreferencesStore.h"
#include "platform/Settings.h"
#include "platform/net/HttpRemoteData.h"
#include "platform/net/RemoteClient.h"
#include "scenes/AppScenes.h"
#include "ui/Texts.h"

namespace shell {

// An empty variable counts as unset. Without a usable HOME the folder lies under the working
// directory.
std::string DefaultDataDir() {
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg)
    return (std::filesystem::path(xdg) / "corvex").string();
  const char* home = std::getenv("HOME");
  return (std::filesystem::path(home && *home ? home : ".") / ".local/share/corvex").string();
}

void SetUpApp(const AppOptions& options) {
  namespace fs = std::filesystem;
  std::error_code ec;
  const bool existed = fs::exists(options.dataDir, ec);
  fs::create_directories(options.dataDir, ec);
  // The folder holds the saved login and the local server's database: a new one is its owner's
  // alone. A folder the user made keeps the modes they gave it.
  if (!ec && !existed) fs::permissions(options.dataDir, fs::perms::owner_all, ec);
  // A failure is logged and not thrown, and set-up goes on with the same path.
  if (ec)
    engine::Debug::LogError("Data folder " + options.dataDir + " cannot be made: " + ec.message());
  platform::SetPersistentDataPath(options.dataDir);
  platform::PlayerPrefs::Store().Open(
      (std::filesystem::path(options.dataDir) / "prefs.json").string());
  platform::AppSettings() = platform::Settings::Load(options.dataDir);
  ui::ApplyChosenLanguage();
  platform::SetRemote(std::make_unique<platform::HttpRemoteData>(
      platform::RemoteSettingsFrom(platform::AppSettings())));
  // The test is whether a seed was given, not its value, so 0 is a usable seed.
  engine::Random::InitState(options.seed ? *options.seed : std::random_device{}());
  scenes::RegisterAppScenes();
}

}  // namespace shell
