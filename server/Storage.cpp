/*
 * Chooses the backend from the form of the database string: the two PostgreSQL URL prefixes select
 * PgStorage, anything else is a SQLite path.
 */
#include "Storage.h"

#include "PgStorage.h"
#include "SqliteStorage.h"

namespace server {

bool Storage::IsPostgresUrl(const std::string& db) {
  return db.rfind("postgresql://", 0) == 0 || db.rfind("postgres://", 0) == 0;
}

std::unique_ptr<Storage> Storage::Open(const std::string& db, Durability durability) {
  // The durability setting reaches only the SQLite backend.
  if (IsPostgresUrl(db)) return std::make_unique<PgStorage>(db);
  return std::make_unique<SqliteStorage>(db, durability);
}

}  // namespace server
