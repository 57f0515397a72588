#pragma once
// The database schema, versioned (SQLite's user_version, PostgreSQL's schema_version table) and
// brought up to date by migrations written per dialect where the dialects differ.

#include "Db.h"

namespace server {

class Schema {
 public:
  /// The version this server writes.
  static int Latest();
  /// Applies every migration the database lacks in one transaction; throws std::runtime_error
  /// when the database is newer than this server.
  static void Migrate(Db& db);
};

}  // namespace server
