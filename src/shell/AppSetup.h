#pragma once
// What every front end does before the first frame of an app run.

#include <cstdint>
#include <optional>
#include <string>

namespace shell {

struct AppOptions {
  /// The app's data folder: preferences, settings file and local files.
  std::string dataDir;
  /// Seed of the run's random source; a fresh one when not given.
  std::optional<std::uint32_t> seed;
};

/// The default data folder: $XDG_DATA_HOME/corvex, else ~/.local/share/corvex.
std::string DefaultDataDir();

/// Prepares the live runtime for an app run: creates the data folder (mode 0700 when it is new),
/// opens the preferences
/// file in it, loads the settings, connects the remote-data client to the service they name,
/// seeds the random source and registers the app's scenes. Throws platform::SettingsError when
/// the settings file or a setting is wrong.
void SetUpApp(const AppOptions& options);

}  // namespace shell
