#pragma once
// A corvex-server for one test: a fresh database in a temporary folder, a settings file with the
// given extra lines, a free 127.0.0.1 port; stopped when the object goes.

#include <string>

#include "platform/RemoteData.h"
#include "platform/ServerProcess.h"
#include "support/PostgresServer.h"
#include "support/TempDir.h"

namespace testing_support {

enum class Backend { Sqlite, Postgres };

/// "Sqlite" / "Postgres", for the names of tests run on each.
std::string BackendName(Backend backend);
/// The first column of the first row of a query on a database (a SQLite file or a PostgreSQL
/// URL), as text ("" when there is no row); fails the test on error.
std::string DbScalar(Backend backend, const std::string& db, const std::string& sql);
/// Registers an account on the server with these client settings through the real client (as
/// the app's registration does); true when the server made it. Uses a runtime of its own when
/// none is live.
bool RegisterAccount(const platform::RemoteDataSettings& server, const std::string& username,
                     const std::string& password);

class LocalServer {
 public:
  /// Fast password hashing unless the extra settings say otherwise; a test of the production
  /// cost passes "server_hash_memory_kib = 19456" and "server_hash_iterations = 2".
  static constexpr const char* kFastHashing =
      "server_hash_memory_kib = 64\nserver_hash_iterations = 1\n";

  /// Starts the server (binary = CORVEX_SERVER_BIN); settings are extra lines of its settings file.
  /// On PostgreSQL it gets a fresh database on the program's test server, or the database of
  /// `sharedDb` (a URL) when given, so that several servers run on one database.
  explicit LocalServer(const std::string& binary, const std::string& settings = kFastHashing,
                       Backend backend = Backend::Sqlite, const std::string& sharedDb = "");

  /// Starts the server again on the same database, settings and port (after Kill or Stop).
  bool Restart();
  void Kill() { process_.Kill(); }
  /// Sends SIGTERM and waits; the wait status, as waitpid reports it.
  int Stop() { return process_.Stop(); }
  bool started() const { return started_; }
  /// Why the backend cannot run on this machine ("" when it can); tests then skip with it.
  const std::string& unavailable() const { return unavailable_; }
  Backend backend() const { return backend_; }

  /// The database file, or the PostgreSQL URL.
  std::string db() const { return db_; }
  std::string outbox() const { return dir_.File("corvex.outbox"); }
  std::string url() const { return "http://127.0.0.1:" + std::to_string(port_); }
  int port() const { return port_; }
  pid_t pid() const { return process_.pid(); }
  /// Client settings for this server, with the development credentials.
  platform::RemoteDataSettings ClientSettings() const;
  /// Registers an account on this server (see the free RegisterAccount).
  bool RegisterAccount(const std::string& username, const std::string& password) const {
    return testing_support::RegisterAccount(ClientSettings(), username, password);
  }
  /// Runs `corvex-server admin --config ITS_SETTINGS --db DB words...` and returns its standard
  /// output; *status gets
  /// the exit code.
  std::string Admin(const std::string& words, int* status = nullptr) const;
  /// Runs SQL on the database directly (as another process would); fails the test on error.
  void Exec(const std::string& sql) const;
  /// The first column of the first row of a query, as text ("" when there is no row).
  std::string Scalar(const std::string& sql) const;
  /// A column of the Player row of the account with this user name, as text ("" without one).
  std::string PlayerField(const std::string& username, const std::string& column) const;
  /// The lines of the outbox file (empty when it does not exist yet).
  std::vector<std::string> OutboxLines() const;

 private:
  TempDir dir_;
  std::string binary_;
  Backend backend_;
  std::string db_;
  std::string unavailable_;
  platform::ServerProcess process_;
  int port_ = 0;  // 0 until the first start picks a free one
  bool started_ = false;
};

}  // namespace testing_support
