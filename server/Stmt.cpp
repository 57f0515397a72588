/*
 * Carries one use of a SQLite prepared statement: parameters are bound first, Step moves from row
 * to row, and columns are read from the row it stopped on. The destructor readies the statement
 * for its next use.
 */
#include "Stmt.h"

#include <sqlite3.h>

#include "DbError.h"

namespace server {

Stmt::~Stmt() {
  if (!stmt_) return;
  // Resetting leaves the bound values in place, so they are cleared separately; otherwise a
  // parameter left unbound in the next use would keep its old value.
  sqlite3_reset(stmt_);
  sqlite3_clear_bindings(stmt_);
}

Stmt& Stmt::Bind(int i, int64_t value) {
  DbError::Check(sqlite3_db_handle(stmt_), sqlite3_bind_int64(stmt_, i, value));
  return *this;
}

Stmt& Stmt::Bind(int i, std::string_view text) {
  // SQLITE_TRANSIENT makes SQLite copy the bytes, so the caller's buffer need not outlive this
  // call.
  DbError::Check(sqlite3_db_handle(stmt_), sqlite3_bind_text64(stmt_, i, text.data(), text.size(),
                                                               SQLITE_TRANSIENT, SQLITE_UTF8));
  return *this;
}

Stmt& Stmt::BindBlob(int i, const void* data, size_t size) {
  DbError::Check(sqlite3_db_handle(stmt_),
                 sqlite3_bind_blob64(stmt_, i, data, size, SQLITE_TRANSIENT));
  return *this;
}

bool Stmt::Step() {
  int rc = sqlite3_step(stmt_);
  if (rc == SQLITE_ROW) return true;
  if (rc == SQLITE_DONE) return false;
  throw DbError(sqlite3_db_handle(stmt_), rc);
}

int Stmt::Run() {
  // Any rows produced are skipped.
  while (Step()) {
  }
  return sqlite3_changes(sqlite3_db_handle(stmt_));
}

int64_t Stmt::Int(int column) const {
  return sqlite3_column_int64(stmt_, column);
}

std::string Stmt::Text(int column) const {
  // Text is fetched before its byte count, so the count is that of the UTF-8 form; SQL NULL
  // becomes an empty string.
  const unsigned char* p = sqlite3_column_text(stmt_, column);
  return p ? std::string(reinterpret_cast<const char*>(p),
                         static_cast<size_t>(sqlite3_column_bytes(stmt_, column)))
           : std::string();
}

}  // namespace server
