#pragma once
// Storage on a PostgreSQL server shared by any number of corvex-server instances: a bounded
// pool of connections, each write one transaction at the isolation level its caller asks for.
// A write's BEGIN, its settings and the request's session check go in one round trip with its
// first statement; a read with a session check is one round trip too.
// Serialization failures and deadlocks are resolved by running the write again; everything the
// instances must agree on is in the database, so an instance keeps nothing between requests.

#include <functional>
#include <string>

#include "ConnectionPool.h"
#include "PgDb.h"
#include "Storage.h"

namespace server {

class PgStorage : public Storage {
 public:
  /// Connects and brings the schema up to date (waiting for another instance doing the same);
  /// throws on failure.
  explicit PgStorage(std::string url);

  bool shared() const override { return true; }

 protected:
  void Submit(Isolation level, const std::function<void(Db&)>& job) override;
  void RunRead(const std::function<void(Db&)>& job) override;
  /// Sends the check with the job's first statement.
  void RunCheck(Db& db, const Check& check) override;

 private:
  /// Runs job on a pooled connection; the job sets `sent` once it has sent something that must
  /// not be repeated.
  void WithConnection(const std::function<void(PgDb&, bool& sent)>& job);

  std::string url_;
  ConnectionPool<PgDb> pool_;
};

}  // namespace server
