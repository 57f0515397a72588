#pragma once
// A running corvex-server: storage, accounts, code delivery and the HTTP API on one address.

#include <memory>

#include "ServerSettings.h"
#include "server/books/MatchVerifier.h"

namespace server {

class Service {
 public:
  /// Opens the database (creating or migrating it); throws on failure. Match results are
  /// verified by `verifier`, which must outlive the service.
  Service(ServerSettings settings, MatchVerifier& verifier);
  ~Service();

  /// Binds the address, prints "corvex-server: listening on HOST:PORT" to standard output and
  /// serves until Stop(); returns false when the address cannot be bound.
  bool Run();
  /// Run in two steps: Listen binds and prints as Run does and returns the port (-1 when the
  /// address cannot be bound, with the reason on standard error); Serve then serves until Stop().
  int Listen();
  void Serve();
  /// Makes Run() return after the requests in flight; safe from any thread.
  void Stop();

 private:
  struct Parts;
  ServerSettings settings_;
  std::unique_ptr<Parts> parts_;
};

}  // namespace server
