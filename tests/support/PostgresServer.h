#pragma once
// A throw-away PostgreSQL 15 server for the tests of one program: Debian's binaries, initdb in a
// temporary folder, listening on a free 127.0.0.1 port only, stopped when the program ends.

#include <memory>
#include <string>

#include "support/TempDir.h"

namespace testing_support {

class PostgresServer {
 public:
  /// The program's server, started on first use; nullptr when it cannot run here, with the
  /// reason (missing binaries, failed start) in *why.
  static PostgresServer* Shared(std::string* why);
  ~PostgresServer();

  /// A fresh, empty database; returns its postgresql:// URL.
  std::string NewDatabase();
  /// Stops the server at once, as a crash would (pg_ctl stop -m immediate).
  void StopImmediately();
  /// Starts it again on the same data and port; false when it did not come up.
  bool Start();
  /// The first column of the first row of a query, as text ("" when there is no row); fails the
  /// test on error.
  static std::string Scalar(const std::string& url, const std::string& sql);

 private:
  PostgresServer() = default;
  /// Runs a PostgreSQL program (as the postgres user when we are root); its exit code.
  int Run(const std::string& program, const std::string& args) const;

  TempDir dir_;
  std::string bin_;
  int port_ = 0;
  int databases_ = 0;
};

}  // namespace testing_support
