#include "Api.h"

#include <sodium.h>

#include <charconv>
#include <chrono>
#include <cstdio>
#include <nlohmann/json.hpp>

#include "RequestDecoding.h"
#include "records/ApiRoutes.h"
#include "server/base/HttpError.h"
#include "server/base/LogLimit.h"
#include "server/base/Metrics.h"
#include "server/storage/DbError.h"

namespace server {
namespace {

using nlohmann::json;
namespace paths = records::api;

// What a refusal for a database outage asks the client to wait before it tries again.
constexpr int kRetryAfterSeconds = 2;

bool SameSecret(std::string_view given, const std::string& expected) {
  return given.size() == expected.size() &&
         sodium_memcmp(given.data(), expected.data(), given.size()) == 0;
}

ApiReply Answer(int status, const json& body) {
  return {status, body.dump()};
}

ApiReply Empty(int status) {
  return {status, std::string()};
}

ApiReply Fail(int status, const std::string& message) {
  return Answer(status, json{{"error", message}});
}

json ParseObject(const ApiRequest& req) {
  json body = json::parse(req.body, nullptr, false);
  if (body.is_discarded()) throw HttpError(400, "malformed JSON");
  if (!body.is_object()) throw HttpError(400, "the body must be a JSON object");
  return body;
}

std::string TextField(const json& body, const char* key) {
  auto it = body.find(key);
  if (it == body.end() || !it->is_string())
    throw HttpError(400, std::string(key) + " must be a text");
  return it->get<std::string>();
}

std::string_view BearerToken(const ApiRequest& req) {
  constexpr std::string_view kPrefix = "Bearer ";
  std::string_view header = req.header("Authorization");
  return header.substr(0, kPrefix.size()) == kPrefix ? header.substr(kPrefix.size())
                                                     : std::string_view();
}

int64_t OrderIdOf(const std::string& text) {
  // The route's placeholder allows 1 to 10 digits; the shop's ids are 32-bit.
  long long v = std::stoll(text);
  if (v < 1 || v > 2147483647) throw HttpError(404, "no such order");
  return v;
}

// The value of a query parameter ("" when absent), as sent.
std::string QueryParam(const std::string& query, const std::string& name) {
  size_t start = 0;
  while (start <= query.size()) {
    size_t end = query.find('&', start);
    if (end == std::string::npos) end = query.size();
    std::string_view pair(query.data() + start, end - start);
    if (pair.substr(0, name.size()) == name && pair.size() > name.size() &&
        pair[name.size()] == '=')
      return std::string(pair.substr(name.size() + 1));
    start = end + 1;
  }
  return std::string();
}

std::string KiB(size_t bytes) {
  return std::to_string(bytes / 1024) + " KiB";
}

int64_t OwnerOf(const std::string& text) {
  try {
    size_t used = 0;
    long long v = std::stoll(text, &used);
    if (used == text.size()) return v;
  } catch (const std::exception&) {
  }
  throw HttpError(400, "owner must be an integer");
}

// A row version as an entity tag: the number in quotes.
std::string EntityTag(int64_t version) {
  return version > 0 ? "\"" + std::to_string(version) + "\"" : std::string();
}

// The version an If-Match header names (one entity tag, as EntityTag writes it); 0 when there is
// no header. Anything else is refused, so a write is never stored on a condition misread.
int64_t VersionOf(std::string_view ifMatch) {
  if (ifMatch.empty()) return 0;
  const bool quoted = ifMatch.size() >= 3 && ifMatch.front() == '"' && ifMatch.back() == '"';
  int64_t version = 0;
  if (quoted) {
    const char* end = ifMatch.data() + ifMatch.size() - 1;
    auto [p, ec] = std::from_chars(ifMatch.data() + 1, end, version);
    if (ec == std::errc() && p == end && version > 0) return version;
  }
  throw HttpError(400, "If-Match must be one row version as the ETag gave it, like \"3\"");
}

ApiReply WithVersion(ApiReply reply, int64_t version) {
  reply.etag = EntityTag(version);
  return reply;
}

}  // namespace

Api::Api(ApiSettings settings, Storage& storage, Accounts& accounts, Rows& rows, SharedRows& shared,
         Shop& shop, Matches& matches, Bank& bank)
    : settings_(std::move(settings)),
      accounts_(accounts),
      rows_(rows),
      shared_(shared),
      shop_(shop),
      matches_(matches),
      bank_(bank),
      database_(storage) {}

const std::vector<Api::Route>& Api::Routes() {
  static const std::vector<Route> routes = [] {
    const std::string shared = std::string(paths::kSharedPrefix) + "{name}/{segment}";
    const std::string order = std::string(paths::kShopOrdersPrefix) + "{digits}";
    const std::string result =
        std::string(paths::kMatches.path) + "/{digits}" + paths::kMatchResultSuffix;
    // Tried in this order: the frequent calls go first.
    // clang-format off
    return std::vector<Route>{
        {"POST", PathPattern(paths::kRowsQuery.path), Access::SessionWithFirstUse, Speed::Quick, &Api::RowsQuery},
        {"POST", PathPattern(paths::kRowsOne.path), Access::SessionWithFirstUse, Speed::Quick, &Api::RowsOne},
        {"PUT", PathPattern(paths::kRowsUpdate.path), Access::SessionWithFirstUse, Speed::Slow, &Api::RowsUpdate},
        {"GET", PathPattern(shared), Access::Session, Speed::Quick, &Api::SharedGet},
        {"PUT", PathPattern(shared), Access::Session, Speed::Slow, &Api::SharedPut},
        {"GET", PathPattern(order), Access::Session, Speed::Slow, &Api::ShopOrder},
        {"PUT", PathPattern(order + "/complete"), Access::Session, Speed::Slow, &Api::ShopComplete},
        {"POST", PathPattern(paths::kShopAccount.path), Access::Session, Speed::Slow, &Api::ShopAccount},
        {"POST", PathPattern(paths::kMatches.path), Access::Session, Speed::Slow, &Api::MatchTicket},
        {"POST", PathPattern(result), Access::Credentials, Speed::Slow, &Api::MatchResult},
        {"POST", PathPattern(paths::kSpins.path), Access::Session, Speed::Slow, &Api::Spin},
        {"POST", PathPattern(paths::kRewards.path), Access::Session, Speed::Slow, &Api::Reward},
        {"POST", PathPattern(paths::kPayouts.path), Access::Session, Speed::Slow, &Api::Payout},
        {"POST", PathPattern(paths::kRegister.path), Access::Credentials, Speed::Slow, &Api::Register},
        {"POST", PathPattern(paths::kLogin.path), Access::Credentials, Speed::Slow, &Api::Login},
        {"POST", PathPattern(paths::kLogout.path), Access::Credentials, Speed::Slow, &Api::Logout},
        {"POST", PathPattern(paths::kChangePassword.path), Access::Credentials, Speed::Slow, &Api::ChangePassword},
        {"POST", PathPattern(paths::kRequestCode.path), Access::Credentials, Speed::Slow, &Api::RequestCode},
        {"POST", PathPattern(paths::kChangePasswordWithCode.path), Access::Credentials, Speed::Slow, &Api::ChangePasswordWithCode},
        {"GET", PathPattern(paths::kHealth.path), Access::Open, Speed::Quick, &Api::Health},
        {"GET", PathPattern(paths::kReady.path), Access::Open, Speed::Quick, &Api::Ready},
        {"GET", PathPattern("/metrics"), Access::Open, Speed::Slow, &Api::MetricsText},
    };
    // clang-format on
  }();
  return routes;
}

bool Api::HasCredentials(const ApiRequest& req) const {
  return SameSecret(req.header("X-Corvex-App"), settings_.appId) &&
         SameSecret(req.header("X-Corvex-Key"), settings_.accessKey) &&
         SameSecret(req.header("X-Corvex-Secret"), settings_.accessSecret);
}

// The one place where credentials and sessions are checked.
ApiReply Api::Dispatch(const ApiRequest& req, Served& served) {
  const Route* found = nullptr;
  Call call{req, 0, {}};
  bool open = false;
  for (const Route& r : Routes()) {
    std::vector<std::string> captures;
    if (!r.path.Match(req.path, captures)) continue;
    open = open || r.access == Access::Open;
    if (!found && req.method == r.verb) {
      found = &r;
      call.captures = std::move(captures);
    }
  }
  if (!open && !HasCredentials(req)) return Fail(401, "missing or wrong application credentials");
  if (!found) return Refusal(404);
  served.route = found->path.text();
  const bool withFirstUse = found->access == Access::SessionWithFirstUse;
  if (found->access == Access::Session || withFirstUse) {
    std::optional<int64_t> user = accounts_.Authenticate(BearerToken(req), withFirstUse);
    database_.Answered();
    if (!user) throw HttpError(401, "missing, unknown or revoked token");
    call.user = served.user = *user;
  }
  if (!withFirstUse) return (this->*found->handler)(call);
  // A revoked token is refused whatever the handler answered, also when it failed first.
  ApiReply reply;
  try {
    reply = (this->*found->handler)(call);
  } catch (...) {
    accounts_.SettleSession();
    throw;
  }
  accounts_.SettleSession();
  return reply;
}

ApiReply Api::Handle(const ApiRequest& req) {
  const auto start = std::chrono::steady_clock::now();
  Served served;
  std::string failure;  // why a 5xx answer was given, for the log
  bool outage = false;  // the database is out: the watch has said so
  ApiReply reply = [&] {
    try {
      return Dispatch(req, served);
    } catch (const HttpError& e) {
      return Fail(e.status(), e.what());
    } catch (const DbError& e) {
      Metrics::Shared().Count("corvex_db_errors_total");
      failure = e.what();
      if (!e.busy()) return Fail(500, "internal error");
      // An outage is logged once, when the probe finds it, not once per failed request.
      outage = database_.out() || !database_.Probe();
      ApiReply busy = Fail(503, "the database is busy, try again");
      busy.retryAfterSeconds = kRetryAfterSeconds;
      return busy;
    } catch (const std::exception& e) {
      failure = e.what();
      return Fail(500, "internal error");
    }
  }();
  const double seconds =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  Metrics& m = Metrics::Shared();
  m.Count("corvex_http_requests_total", Metrics::Label("route", served.route) + "," +
                                            Metrics::Label("status", std::to_string(reply.status)));
  m.Observe("corvex_http_request_duration_seconds", seconds, Metrics::Label("route", served.route));
  if (reply.status == 429) m.Count("corvex_login_limited_total");
  // Failed and slow requests are logged; a database outage fails every request alike, so each
  // kind of failure has one line per window (the rest are counted).
  if (!outage && (!failure.empty() || seconds >= 1)) {
    const std::string what = failure.empty() ? "slow request" : failure;
    LogLimit::Shared().Write(what + " " + served.route, req.method + " " + req.path + ": " + what,
                             {{"request_id", req.requestId},
                              {"route", served.route},
                              Log::Number("status", reply.status),
                              Log::Number("latency_ms", static_cast<long long>(seconds * 1000)),
                              Log::Number("account_id", served.user)});
  }
  return reply;
}

bool Api::Quick(const ApiRequest& req) {
  std::vector<std::string> captures;
  for (const Route& r : Routes())
    if (req.method == r.verb && r.path.Match(req.path, captures)) return r.speed == Speed::Quick;
  return false;
}

ApiReply Api::Refusal(int status) {
  return Fail(status, status == 413   ? "the body is larger than " + KiB(kMaxBody)
                      : status == 404 ? "no such route"
                      : status == 431 ? "the request header is larger than " + KiB(kMaxHeaderBytes)
                      : status == 415 ? "content encoding must be gzip, deflate or identity"
                      : status == 503 ? "too many open connections, try again later"
                                      : "request refused (HTTP " + std::to_string(status) + ")");
}

// Monitoring's liveness probe; needs no credentials.
ApiReply Api::Health(const Call&) {
  return Answer(paths::kHealth.success, {{"ok", true}});
}

// The balancer's readiness probe: the database answers; needs no credentials.
ApiReply Api::Ready(const Call&) {
  if (database_.Probe()) return Answer(paths::kReady.success, {{"ok", true}});
  ApiReply reply = Fail(503, "the database is out");
  reply.retryAfterSeconds = kRetryAfterSeconds;
  return reply;
}

ApiReply Api::MetricsText(const Call& call) {
  const std::string& peer = call.request.clientAddress;
  const bool local =
      peer.rfind("127.", 0) == 0 || peer == "::1" || peer.rfind("::ffff:127.", 0) == 0;
  const bool token = !settings_.metricsToken.empty() &&
                     SameSecret(BearerToken(call.request), settings_.metricsToken);
  if (!local && !token)
    throw HttpError(403, "the metrics are for this machine, or need the operator's metrics token");
  return {200, Metrics::Shared().Exposition(), "text/plain; version=0.0.4; charset=utf-8"};
}

// The caller's rows of one table matching a filter, as a JSON array; ETag: the row's version
// when there is one row of a table that keeps versions.
ApiReply Api::RowsQuery(const Call& call) {
  Rows::Found found = rows_.Query(call.user, ParseObject(call.request));
  return WithVersion({paths::kRowsQuery.success, std::move(found.json)}, found.version);
}

// The first of the caller's rows matching a filter; 404 when there is none. ETag as above.
ApiReply Api::RowsOne(const Call& call) {
  std::optional<Rows::Found> found = rows_.First(call.user, ParseObject(call.request));
  if (!found) throw HttpError(404, "no such row");
  return WithVersion({paths::kRowsOne.success, std::move(found->json)}, found->version);
}

// A whole-row write of the caller's own row; the Player row's answer is its stored money. With
// If-Match, stored only over that version: 412 with the row as it stands otherwise. ETag: the
// row's version after the write (or, with 412, now).
ApiReply Api::RowsUpdate(const Call& call) {
  const int64_t basedOn = VersionOf(call.request.header("If-Match"));
  Rows::Written written = rows_.Update(call.user, ParseObject(call.request), basedOn);
  const int status = written.status == 412 ? 412 : paths::kRowsUpdate.success;
  return WithVersion(Answer(status, written.body), written.version);
}

// A new account with its initial rows.
ApiReply Api::Register(const Call& call) {
  json body = ParseObject(call.request);
  int64_t id = accounts_.Register(TextField(body, "username"), TextField(body, "password"));
  return Answer(paths::kRegister.success, {{"user_id", id}});
}

// A new session token for the right user name and password.
ApiReply Api::Login(const Call& call) {
  json body = ParseObject(call.request);
  std::optional<Session> s = accounts_.Login(
      TextField(body, "username"), TextField(body, "password"), call.request.clientAddress);
  if (!s) throw HttpError(401, "wrong user name or password");
  return Answer(paths::kLogin.success, {{"token", s->token},
                                        {"user_id", s->userId},
                                        {"username", s->username},
                                        {"regdate", s->regdate},
                                        {"logdate", s->logdate}});
}

// Revokes the presented token.
ApiReply Api::Logout(const Call& call) {
  if (!accounts_.Logout(BearerToken(call.request)))
    throw HttpError(401, "missing, unknown or revoked token");
  return Empty(paths::kLogout.success);
}

// A new password for the right old one, from the account's own session, which survives it. A
// wrong old password is its own answer (403), apart from a missing session (401), so that the app
// keeps a session whose player only mistyped.
ApiReply Api::ChangePassword(const Call& call) {
  json body = ParseObject(call.request);
  switch (accounts_.ChangePassword(TextField(body, "username"), TextField(body, "old_password"),
                                   TextField(body, "new_password"), BearerToken(call.request))) {
    case PasswordChange::Changed:
      return Empty(paths::kChangePassword.success);
    case PasswordChange::WrongPassword:
      throw HttpError(403, "the current password is wrong");
    case PasswordChange::Unusable:
      throw HttpError(400, "password must be 1 to 1024 bytes");
    case PasswordChange::NotSignedIn:
      break;
  }
  throw HttpError(401, "missing, unknown or revoked token");
}

// Sends a one-time code to the account's phone; the answer is the same for every name.
ApiReply Api::RequestCode(const Call& call) {
  json body = ParseObject(call.request);
  accounts_.RequestCode(TextField(body, "username"));
  return Answer(paths::kRequestCode.success, {{"ok", true}});
}

// A new password for a live one-time code.
ApiReply Api::ChangePasswordWithCode(const Call& call) {
  json body = ParseObject(call.request);
  CodeResult r =
      accounts_.ChangePasswordWithCode(TextField(body, "username"), TextField(body, "code"),
                                       TextField(body, "new_password"), call.request.clientAddress);
  if (r == CodeResult::Limited) throw HttpError(429, "too many wrong codes, try again later");
  if (r == CodeResult::Refused) throw HttpError(401, "wrong, expired or used code");
  return Empty(paths::kChangePasswordWithCode.success);
}

// One shared-table entry.
ApiReply Api::SharedGet(const Call& call) {
  return Answer(paths::kSharedGetSuccess, shared_.Get(call.captures[0], OwnerOf(call.captures[1])));
}

// Replaces the ten slots of one shared-table entry.
ApiReply Api::SharedPut(const Call& call) {
  shared_.Put(call.captures[0], OwnerOf(call.captures[1]), ParseObject(call.request));
  return Empty(paths::kSharedPutSuccess);
}

// A shop order of the signed-in player; "?claim=1" claims it for crediting.
ApiReply Api::ShopOrder(const Call& call) {
  const int64_t order = OrderIdOf(call.captures[0]);
  return Answer(paths::kShopOrderGetSuccess, QueryParam(call.request.query, "claim") == "1"
                                                 ? shop_.Claim(call.user, order)
                                                 : shop_.Order(call.user, order));
}

// Marks a claimed shop order of the signed-in player completed.
ApiReply Api::ShopComplete(const Call& call) {
  shop_.Complete(call.user, OrderIdOf(call.captures[0]));
  return Empty(paths::kShopOrderCompleteSuccess);
}

// Makes sure the signed-in player has a shop account.
ApiReply Api::ShopAccount(const Call& call) {
  shop_.EnsureAccount(call.user);
  return Empty(paths::kShopAccount.success);
}

}  // namespace server

namespace server {

// A match ticket: the price taken, the flags and the seed drawn.
ApiReply Api::MatchTicket(const Call& call) {
  return Answer(paths::kMatches.success, matches_.Ticket(call.user, ParseObject(call.request)));
}

// A match's result, opened by its ticket's secret rather than by a session.
ApiReply Api::MatchResult(const Call& call) {
  // The route's placeholder allows 1 to 10 digits.
  return Answer(paths::kMatchResultSuccess,
                matches_.Result(std::stoll(call.captures[0]),
                                call.request.header("X-Corvex-Ticket"), ParseObject(call.request)));
}

// The daily spin, drawn and booked by the server.
ApiReply Api::Spin(const Call& call) {
  return Answer(paths::kSpins.success, bank_.Spin(call.user, ParseObject(call.request)));
}

// An advertisement's reward or a free game, within the day's cap.
ApiReply Api::Reward(const Call& call) {
  return Answer(paths::kRewards.success, bank_.Reward(call.user, ParseObject(call.request)));
}

// A payout request: the gold taken off and the request opened in one booking.
ApiReply Api::Payout(const Call& call) {
  return Answer(paths::kPayouts.success, bank_.Payout(call.user, ParseObject(call.request)));
}

}  // namespace server
