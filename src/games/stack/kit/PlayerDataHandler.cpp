/*
 * Owns the one save record in memory and moves it between there and its file. Instance loads it
 * through Create, callers change data directly, and nothing reaches the disk until SaveData is
 * called.
 */
#include "games/stack/kit/PlayerDataHandler.h"

#include <filesystem>
#include <memory>

#include "engine/Log.h"
#include "platform/AtomicFile.h"
#include "platform/DataFolder.h"

namespace stack {

PlayerDataHandler& PlayerDataHandler::Instance() {
  static std::unique_ptr<PlayerDataHandler> instance;
  // A changed data folder replaces the handler, which ends the life of the old one; references to
  // it or its data must not be kept across such a change.
  if (!instance || instance->path_ != FilePath()) {
    instance = std::make_unique<PlayerDataHandler>();
    instance->Create();
  }
  return *instance;
}

std::string PlayerDataHandler::FilePath() {
  return platform::PersistentDataPath() + "/gameData.sv";
}

void PlayerDataHandler::Create() {
  path_ = FilePath();
  data = PlayerData{};
  std::error_code ec;
  // No file is the normal first run, so it gives the defaults without a warning.
  if (!std::filesystem::exists(path_, ec)) return;
  std::optional<std::string> bytes = platform::ReadWholeFile(path_);
  std::string error = "the file cannot be read";
  // An unread file skips Deserialize and keeps the error text set above; a failed Deserialize puts
  // its own reason there.
  if (bytes && PlayerData::Deserialize(*bytes, data, error)) return;
  engine::Debug::LogWarning("Player data unreadable (" + error + "); starting a fresh record");
  data = PlayerData{};
}

void PlayerDataHandler::SaveData() {
  if (!platform::WriteFileAtomically(path_, data.Serialize()))
    engine::Debug::LogError("Player data could not be saved to " + path_);
}

void PlayerDataHandler::Clear() {
  std::error_code ec;
  // Removing a file that does not exist sets no error, so clearing twice logs nothing.
  std::filesystem::remove(path_, ec);
  if (ec) engine::Debug::LogError("Player data file could not be deleted: " + ec.message());
  data = PlayerData{};
}

}  // namespace stack
