#pragma once
// One use of a prepared statement; parameters are always bound, never spliced into SQL. SQL is
// written with `?` placeholders in either dialect.

#include <cstdint>
#include <string>
#include <string_view>

namespace server {

/// A backend's prepared statement, owned by its connection and borrowed by one Stmt at a time.
class PreparedStmt {
 public:
  virtual ~PreparedStmt() = default;
  virtual void Bind(int i, int64_t value) = 0;
  virtual void Bind(int i, std::string_view text) = 0;
  virtual void BindBlob(int i, const void* data, size_t size) = 0;
  /// Runs (on the first call) and moves to the next row: true when a row is ready.
  virtual bool Step() = 0;
  /// The number of rows the finished statement changed.
  virtual int Changes() const = 0;
  virtual int64_t Int(int column) const = 0;
  virtual std::string Text(int column) const = 0;
  /// Forgets the bindings and the result, ready for the next use.
  virtual void Reset() = 0;
};

class Stmt {
 public:
  /// Borrows a prepared statement; the destructor resets it for reuse.
  explicit Stmt(PreparedStmt* stmt) : stmt_(stmt) {}
  ~Stmt() {
    if (stmt_) stmt_->Reset();
  }
  Stmt(Stmt&& other) noexcept : stmt_(other.stmt_) { other.stmt_ = nullptr; }
  Stmt(const Stmt&) = delete;
  Stmt& operator=(const Stmt&) = delete;
  Stmt& operator=(Stmt&&) = delete;

  /// Binds parameter i (1-based); returns *this so bindings chain.
  Stmt& Bind(int i, int64_t value) {
    stmt_->Bind(i, value);
    return *this;
  }
  Stmt& Bind(int i, std::string_view text) {
    stmt_->Bind(i, text);
    return *this;
  }
  Stmt& BindBlob(int i, const void* data, size_t size) {
    stmt_->BindBlob(i, data, size);
    return *this;
  }
  /// Runs one step: true when a row is ready, false when done; throws DbError on failure.
  bool Step() { return stmt_->Step(); }
  /// Runs the statement to completion and returns the number of rows it changed.
  int Run() {
    while (Step()) {
    }
    return stmt_->Changes();
  }
  int64_t Int(int column) const { return stmt_->Int(column); }
  /// A text column, or the bytes of a blob column.
  std::string Text(int column) const { return stmt_->Text(column); }

 private:
  PreparedStmt* stmt_;
};

}  // namespace server
