#include "Storage.h"

#include "PgStorage.h"
#include "SqliteStorage.h"

namespace server {

std::unique_ptr<Storage> Storage::Open(const std::string& db, Durability durability) {
  if (IsPostgresUrl(db)) return std::make_unique<PgStorage>(db);
  return std::make_unique<SqliteStorage>(db, durability);
}

}  // namespace server
