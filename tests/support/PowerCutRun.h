#pragma once
// One power cut of the server's SQLite storage: writers insert rows through Storage::Write (the
// server's group commit, at the durability under test) until the power goes at the chosen write
// or flush; then the database is opened as a rebooted machine would find it and every write that
// was acknowledged before the cut is looked for.

#include <cstdint>
#include <string>

#include "server/ServerSettings.h"

namespace testing_support {

struct PowerCutResult {
  bool cut = false;       // the power went before the writers ran out of rows
  int acknowledged = 0;   // writes answered before the cut
  int lost = 0;           // of those, missing after it
  std::string integrity;  // PRAGMA integrity_check ("ok"), or why the file could not be read
};

/// Cuts the power at the `at`-th write or flush after the schema is in place.
PowerCutResult RunPowerCut(server::Durability durability, std::uint64_t at, bool tear);

}  // namespace testing_support
