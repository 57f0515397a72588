#pragma once
// Holds the stack game's save record for the app run: read from "/gameData.sv" in the data
// folder on first use, written back whenever the game saves.

#include <string>

#include "games/stack/kit/PlayerData.h"

namespace stack {

class PlayerDataHandler {
 public:
  /// The record of the current data folder, read (Create) the first time it is asked for, and
  /// again when the data folder has changed since.
  static PlayerDataHandler& Instance();
  /// The data folder + "/gameData.sv".
  static std::string FilePath();

  PlayerData data;

  /// Takes the record the file holds; without a file, a fresh record. A file that cannot be
  /// read as a record is logged and replaced in memory by a fresh record, never half-read.
  void Create();
  /// Writes the record to the file (replacing it whole); a failure is logged.
  void SaveData();
  /// Deletes the file (a failure is logged and ignored) and starts a fresh record.
  void Clear();

 private:
  std::string path_;
};

}  // namespace stack
