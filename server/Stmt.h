#pragma once
// One use of a prepared SQLite statement; parameters are always bound, never spliced into SQL.

#include <cstdint>
#include <string>
#include <string_view>

struct sqlite3_stmt;

namespace server {

class Stmt {
 public:
  /// Borrows a prepared statement; the destructor resets it and clears its bindings for reuse.
  explicit Stmt(sqlite3_stmt* stmt) : stmt_(stmt) {}
  ~Stmt();
  Stmt(Stmt&& other) noexcept : stmt_(other.stmt_) { other.stmt_ = nullptr; }
  Stmt(const Stmt&) = delete;
  Stmt& operator=(const Stmt&) = delete;
  Stmt& operator=(Stmt&&) = delete;

  /// Binds parameter i (1-based); returns *this so bindings chain.
  Stmt& Bind(int i, int64_t value);
  Stmt& Bind(int i, std::string_view text);
  Stmt& BindBlob(int i, const void* data, size_t size);
  /// Runs one step: true when a row is ready, false when done; throws DbError on failure.
  bool Step();
  /// Runs the statement to completion and returns the number of rows it changed.
  int Run();
  int64_t Int(int column) const;
  std::string Text(int column) const;

 private:
  sqlite3_stmt* stmt_;
};

}  // namespace server
