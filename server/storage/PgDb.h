#pragma once
// A PostgreSQL connection (libpq) that speaks the same Db interface as SQLite: `?` placeholders
// become $1, $2, ... when a statement is first prepared, integers travel as text, blobs as
// binary BYTEA.

#include <map>
#include <memory>
#include <string>

#include "Db.h"

struct pg_conn;

namespace server {

class PgDb : public Db {
 public:
  /// Connects to a postgresql:// URL; throws DbError (SQLITE_BUSY: try again later) when the
  /// server cannot be reached.
  explicit PgDb(const std::string& url);
  ~PgDb() override;

  Dialect dialect() const override { return Dialect::Postgres; }
  Stmt Query(std::string_view sql) override;
  void Exec(const std::string& sql) override;
  void Begin(Isolation level) override;
  bool healthy() const override;

 private:
  class Prepared;
  pg_conn* conn_ = nullptr;
  std::map<std::string, std::unique_ptr<Prepared>, std::less<>> cache_;
};

}  // namespace server
