#pragma once
// A failed SQLite call, with SQLite's message and result code.

#include <stdexcept>

struct sqlite3;

namespace server {

class DbError : public std::runtime_error {
 public:
  DbError(sqlite3* db, int code);
  /// SQLite's primary result code (SQLITE_CONSTRAINT, SQLITE_BUSY, ...).
  int code() const { return code_; }
  /// Throws DbError unless rc is SQLITE_OK.
  static void Check(sqlite3* db, int rc);

 private:
  int code_;
};

}  // namespace server
