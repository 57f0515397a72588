#pragma once
// A failed database call, with the backend's message and a result code that means the same on
// every backend.

#include <sqlite3.h>

#include <stdexcept>
#include <string>

namespace server {

class DbError : public std::runtime_error {
 public:
  /// SQLite's primary result codes; PostgreSQL errors are mapped onto them (integrity violations
  /// -> SQLITE_CONSTRAINT, serialization failures, deadlocks and lost connections -> SQLITE_BUSY).
  DbError(int code, const std::string& message, bool retry = false)
      : std::runtime_error(message), code_(code), retry_(retry) {}
  /// SQLITE_CONSTRAINT, SQLITE_BUSY, ... as above.
  int code() const { return code_; }
  /// True for a failure that passes (SQLITE_BUSY): the database is locked or out, or the
  /// request's time ran out before its work committed; answered 503 with Retry-After.
  bool busy() const { return code_ == SQLITE_BUSY; }
  /// True when the same transaction may succeed if run again from its start (it lost a
  /// serialization race or a deadlock).
  bool retry() const { return retry_; }

 private:
  int code_;
  bool retry_;
};

}  // namespace server
