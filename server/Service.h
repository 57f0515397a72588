#pragma once
// A running corvex-server: storage, accounts, code delivery and the HTTP API on one address.

#include <memory>

#include "ServerSettings.h"

namespace server {

class Service {
 public:
  /// Opens the database (creating or migrating it); throws on failure.
  explicit Service(ServerSettings settings);
  ~Service();

  /// Binds the address, prints "corvex-server: listening on HOST:PORT" to standard output and
  /// serves until Stop(); returns false when the address cannot be bound.
  bool Run();
  /// Makes Run() return after the requests in flight; safe from any thread.
  void Stop();

 private:
  struct Parts;
  ServerSettings settings_;
  std::unique_ptr<Parts> parts_;
};

}  // namespace server
