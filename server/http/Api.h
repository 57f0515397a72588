#pragma once
// The HTTP/JSON API of corvex-server, independent of the HTTP library that carries it. Every route
// except GET /v1/health (liveness) and GET /v1/ready (readiness: the database answers) needs the
// application's three credential headers; row and shared-table routes and the bookings also need
// "Authorization: Bearer TOKEN", except a match's result, which its ticket's secret authorises
// (X-Corvex-Ticket). Refusals answer 4xx with {"error":
// "..."}. The paths and success codes are in records/ApiRoutes.h, shared with the app's client.
// A read of a row players write whole answers the row's version as its ETag; a write of one with
// If-Match is stored only over that version, and answers 412 with the row as it stands otherwise.

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "ApiSettings.h"
#include "PathPattern.h"
#include "server/accounts/Accounts.h"
#include "server/books/Bank.h"
#include "server/books/Matches.h"
#include "server/books/Rows.h"
#include "server/books/SharedRows.h"
#include "server/books/Shop.h"
#include "server/storage/DatabaseWatch.h"

namespace server {

/// One received request, as the HTTP layer decoded it.
struct ApiRequest {
  std::string method;
  std::string path;   // without the query
  std::string query;  // after the "?", as sent
  std::string body;   // decoded (no transfer or content encoding left)
  std::string clientAddress;
  std::string requestId;  // for the log and the X-Request-Id of the answer (from a trusted
                          // balancer's X-Request-Id, or the server's own)
  /// The value of a request header ("" when absent), valid while the request is; names are
  /// matched without regard to case.
  std::function<std::string_view(const char* name)> header;
};

/// The answer: a status and a JSON text (empty for 204), or a text of another type.
struct ApiReply {
  int status = 500;
  std::string body;
  std::string contentType;  // empty: application/json
  /// When above 0, the answer's Retry-After: the refusal is temporary (the database is out).
  int retryAfterSeconds = 0;
  /// When not empty, the answer's ETag: the version of the row it holds, quoted.
  std::string etag;
  /// Further header lines of the answer (name, value).
  std::vector<std::pair<std::string, std::string>> headers;
};

class Api {
 public:
  /// The largest request body the API takes, after decoding.
  static constexpr size_t kMaxBody = 64 * 1024;

  Api(ApiSettings settings, Storage& storage, Accounts& accounts, Rows& rows, SharedRows& shared,
      Shop& shop, Matches& matches, Bank& bank);

  /// Answers one request: credential check, route, session check and handler. Never throws;
  /// failures are JSON error answers (500 for the unexpected, logged; 503 with Retry-After
  /// when the database is out or the request's time ran out, its work rolled back).
  ApiReply Handle(const ApiRequest& request);
  /// True when the request's route is quick: a read answered from the database alone (rows,
  /// shared entries, health), with no write waiting for its commit, password hashing or call to
  /// another service.
  static bool Quick(const ApiRequest& request);
  /// The JSON error answer to a request the HTTP layer refused before it reached a route
  /// (413 body too large, 431 headers too large, 400 unparsable, ...).
  static ApiReply Refusal(int status);

 private:
  enum class Access {
    Open,         // anyone
    Credentials,  // the application's credential headers
    Session,      // the credentials and a live session token
    // As Session, for handlers whose first effect is a database use: on a shared database a
    // token this instance knows is checked in the same round trip as that use.
    SessionWithFirstUse,
  };
  struct Call {
    const ApiRequest& request;
    int64_t user;                       // the session's account (Session routes only)
    std::vector<std::string> captures;  // the path pattern's placeholders
  };
  enum class Speed {
    Quick,  // a read answered from the database alone, on the I/O thread that received it
    Slow,   // a write waiting for its commit, password hashing or a call to another service
  };
  using Handler = ApiReply (Api::*)(const Call&);
  struct Route {
    const char* verb;
    PathPattern path;
    Access access;
    Speed speed;
    Handler handler;
  };
  static const std::vector<Route>& Routes();
  /// What the log and the metrics say of a request: the route it took (its pattern) and the
  /// account whose session it carried.
  struct Served {
    std::string route = "unmatched";
    int64_t user = 0;
  };
  /// Routes and answers the request, filling `served` as far as it got.
  ApiReply Dispatch(const ApiRequest& request, Served& served);
  bool HasCredentials(const ApiRequest& request) const;

  ApiReply Health(const Call& call);
  ApiReply Ready(const Call& call);
  /// GET /metrics: the Prometheus exposition, for a peer on this machine (not through a proxy)
  /// or one that carries the operator's server_metrics_token.
  ApiReply MetricsText(const Call& call);
  ApiReply RowsQuery(const Call& call);
  ApiReply RowsOne(const Call& call);
  ApiReply RowsUpdate(const Call& call);
  ApiReply Register(const Call& call);
  ApiReply Login(const Call& call);
  ApiReply Logout(const Call& call);
  ApiReply ChangePassword(const Call& call);
  ApiReply RequestCode(const Call& call);
  ApiReply ChangePasswordWithCode(const Call& call);
  ApiReply SharedGet(const Call& call);
  ApiReply SharedPut(const Call& call);
  ApiReply ShopOrder(const Call& call);
  ApiReply ShopComplete(const Call& call);
  ApiReply ShopAccount(const Call& call);
  ApiReply MatchTicket(const Call& call);
  ApiReply MatchResult(const Call& call);
  ApiReply Spin(const Call& call);
  ApiReply Reward(const Call& call);
  ApiReply Payout(const Call& call);

  const ApiSettings settings_;
  Accounts& accounts_;
  Rows& rows_;
  SharedRows& shared_;
  Shop& shop_;
  Matches& matches_;
  Bank& bank_;
  DatabaseWatch database_;
};

}  // namespace server
