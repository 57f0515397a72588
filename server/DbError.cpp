/*
 * Turns failed SQLite results into exceptions, preferring the connection's own message to the
 * generic text.
 */
#include "DbError.h"

#include <sqlite3.h>

#include <string>

namespace server {

// The mask keeps the primary code: extended 2067 becomes 19, SQLITE_CONSTRAINT.
DbError::DbError(sqlite3* db, int code)
    : std::runtime_error(std::string("sqlite: ") +
                         (db ? sqlite3_errmsg(db) : sqlite3_errstr(code))),
      code_(code & 0xff) {}

void DbError::Check(sqlite3* db, int rc) {
  if (rc != SQLITE_OK) throw DbError(db, rc);
}

}  // namespace server
