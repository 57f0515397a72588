#pragma once
// The database schema, versioned in SQLite's user_version and brought up to date by migrations.

#include "Db.h"

namespace server {

class Schema {
 public:
  /// The version this server writes.
  static int Latest();
  /// Applies every migration the database lacks, each in its own transaction; throws
  /// std::runtime_error when the database is newer than this server.
  static void Migrate(Db& db);
};

}  // namespace server
