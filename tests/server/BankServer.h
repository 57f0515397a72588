#pragma once
// A corvex-server run inside the test's process, so that its match results are verified by a
// verifier the test scripts: a fresh database (a SQLite file, or a PostgreSQL database on the
// program's test server), a free 127.0.0.1 port; stopped when the object goes.

#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "server/ServerSettings.h"
#include "server/Service.h"
#include "server/books/MatchVerifier.h"
#include "support/LocalServer.h"
#include "support/TempDir.h"

namespace server_tests {

/// Plays the verifier from the log's text: "win SCORE SECONDS" and "loss SCORE SECONDS" are
/// replayed so; anything else is refused with the log as the reason.
class ScriptedVerifier : public server::MatchVerifier {
 public:
  server::VerifiedMatch Verify(const replay::MatchSetup& setup, std::string_view log) override;
  /// Both builds' logs, as a server with both workers.
  bool Replays(std::uint32_t) const override { return true; }
  /// Every setup a log was verified under, in order.
  std::vector<replay::MatchSetup> setups() const;

 private:
  mutable std::mutex mutex_;
  std::vector<replay::MatchSetup> setups_;
};

class BankServer {
 public:
  /// `settings` sets anything beyond the fresh database, the port and fast password hashing.
  explicit BankServer(testing_support::Backend backend,
                      server::ServerSettings settings = server::ServerSettings());
  ~BankServer();

  /// Stops the server and starts it again on the same database and port.
  bool Restart();
  bool started() const { return service_ != nullptr; }
  const std::string& unavailable() const { return unavailable_; }
  int port() const { return settings_.port; }
  ScriptedVerifier& verifier() { return verifier_; }

  /// Runs an operator command on the database and returns what it printed (and *status).
  std::string Admin(const std::string& words, int* status = nullptr) const;
  /// See testing_support::DbScalar.
  std::string Scalar(const std::string& sql) const;
  void Exec(const std::string& sql) const { Scalar(sql); }

 private:
  bool Start();
  void Stop();

  testing_support::TempDir dir_;
  testing_support::Backend backend_;
  server::ServerSettings settings_;
  std::string unavailable_;
  ScriptedVerifier verifier_;
  std::unique_ptr<server::Service> service_;
  std::thread thread_;
};

}  // namespace server_tests
