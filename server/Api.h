#pragma once
// The HTTP/JSON API of corvex-server, mounted on a cpp-httplib server. Every route except
// GET /v1/health needs the application's three credential headers; row and shared-table routes
// also need "Authorization: Bearer TOKEN". Refusals answer 4xx with {"error": "..."}.

#include "Accounts.h"
#include "Rows.h"
#include "ServerSettings.h"
#include "SharedRows.h"
#include "Shop.h"

namespace httplib {
class Server;
}

namespace server {

class Api {
 public:
  Api(const ServerSettings& settings, Accounts& accounts, Rows& rows, SharedRows& shared,
      Shop& shop);
  /// Adds the routes, the credential check, the body limit (64 KiB) and the JSON error answers.
  void Mount(httplib::Server& http);

 private:
  const ServerSettings& settings_;
  Accounts& accounts_;
  Rows& rows_;
  SharedRows& shared_;
  Shop& shop_;
};

}  // namespace server
