#pragma once
// A PostgreSQL connection (libpq) that speaks the same Db interface as SQLite: `?` placeholders
// become $1, $2, ... when a statement is first prepared, integers travel as text, blobs as
// binary BYTEA. Commands that give nothing back (BEGIN, SET LOCAL) and checks asked for ahead
// wait for the next statement and travel with it in one pipeline: one round trip for all.

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "Db.h"

struct pg_conn;
struct pg_result;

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
  /// Sends BEGIN with the transaction's first statement (or its COMMIT).
  void Begin(Isolation level) override;
  bool healthy() const override;

  /// Sends a command without parameters or rows with the next statement or Exec, in the same
  /// round trip; its failure is thrown there, and nothing after it in that round trip runs. An
  /// Exec of several statements goes with it, unless a check asked for ahead waits too.
  void Defer(std::string sql);
  /// Sends `sql`, bound by `bind`, with the next statement or Exec in the same round trip, and
  /// gives its result to `check` before that statement's result is used; an exception from
  /// `check` is thrown by that statement.
  void Ahead(std::string_view sql, std::function<void(Stmt&)> bind,
             std::function<void(Stmt&)> check);
  /// Forgets whatever waits to be sent (the connection goes back to its pool).
  void Drop();

 private:
  class Prepared;
  struct Waiting {
    std::string command;  // sent as text when stmt is null
    Prepared* stmt = nullptr;
    std::function<void(Stmt&)> bind, check;  // for a statement asked for ahead
  };
  Prepared& Prepare(std::string_view sql, std::string key);
  /// Runs `last` (a prepared statement, or else the text command) after what waits, and returns
  /// its checked result; throws DbError on failure.
  pg_result* Run(Prepared* last, const std::string& command);

  pg_conn* conn_ = nullptr;
  bool broken_ = false;  // the pipeline lost step with the server
  std::map<std::string, std::unique_ptr<Prepared>, std::less<>> cache_;
  std::vector<Waiting> waiting_;
};

}  // namespace server
