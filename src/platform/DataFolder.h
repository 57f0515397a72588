#pragma once
// The folder where the app keeps its local files (the engines' persistent data path).

#include <string>

namespace platform {

/// The app's data folder; until one is set, a "corvex" folder in the system's temporary folder.
std::string PersistentDataPath();
/// Sets the data folder for every later read.
void SetPersistentDataPath(std::string path);

}  // namespace platform
