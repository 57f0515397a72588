/*
 * Turns HTTP requests into calls on the account, row, shared-table and shop services, and their
 * results into JSON or an empty 204. A request passes the credential check that Mount installs,
 * then its route's body. Apart from the health route, bodies run inside Guarded, so a helper at
 * any depth refuses by throwing HttpError. The user id handed to Rows and Shop comes from the
 * bearer token by way of signedIn.
 */
#include "Api.h"

#include <httplib.h>
#include <sodium.h>
#include <sqlite3.h>

#include <cstdio>
#include <nlohmann/json.hpp>

#include "DbError.h"
#include "HttpError.h"

namespace server {
namespace {

using nlohmann::json;
using Handler = std::function<void(const httplib::Request&, httplib::Response&)>;

// The 413 text in Mount's error handler spells this limit out, so the two change together.
constexpr size_t kMaxBody = 64 * 1024;
const char* const kJson = "application/json";

// sodium_memcmp takes the same time wherever the first difference lies. It reads the same number
// of bytes from both buffers, so the size test has to come first.
bool SameSecret(const std::string& given, const std::string& expected) {
  return given.size() == expected.size() &&
         sodium_memcmp(given.data(), expected.data(), given.size()) == 0;
}

// dump() throws on text that is not valid UTF-8; inside Guarded that ends as a 500, which
// overwrites the status set here.
void Answer(httplib::Response& res, int status, const json& body) {
  res.status = status;
  res.set_content(body.dump(), kJson);
}

void Fail(httplib::Response& res, int status, const std::string& message) {
  Answer(res, status, json{{"error", message}});
}

// Runs a route body and turns its refusals into JSON error answers.
Handler Guarded(Handler body) {
  // The closure owns the body because the server calls it long after Mount has returned. DbError
  // is a std::runtime_error, so its handler must stand before the general one, or a busy database
  // would answer 500 instead of 503.
  return [body = std::move(body)](const httplib::Request& req, httplib::Response& res) {
    try {
      body(req, res);
    } catch (const HttpError& e) {
      Fail(res, e.status(), e.what());
    } catch (const DbError& e) {
      // SQLite's message goes to the log only; the client gets a general text.
      std::fprintf(stderr, "corvex-server: %s %s: %s\n", req.method.c_str(), req.path.c_str(),
                   e.what());
      // Db already waits up to 5 seconds for a lock, so a busy result is passed on as something to
      // retry.
      if (e.code() == SQLITE_BUSY)
        Fail(res, 503, "the database is busy, try again");
      else
        Fail(res, 500, "internal error");
    } catch (const std::exception& e) {
      std::fprintf(stderr, "corvex-server: %s %s: %s\n", req.method.c_str(), req.path.c_str(),
                   e.what());
      Fail(res, 500, "internal error");
    }
  };
}

// Parsing runs with exceptions off, so bad input comes back as a discarded value. That test goes
// first because a discarded value is no object either: an empty body is "malformed JSON", while
// [1] gets the second message.
json ParseObject(const httplib::Request& req) {
  json body = json::parse(req.body, nullptr, false);
  if (body.is_discarded()) throw HttpError(400, "malformed JSON");
  if (!body.is_object()) throw HttpError(400, "the body must be a JSON object");
  return body;
}

// A missing key, a null and a number are all refused alike; an empty text passes.
std::string TextField(const json& body, const char* key) {
  auto it = body.find(key);
  if (it == body.end() || !it->is_string())
    throw HttpError(400, std::string(key) + " must be a text");
  return it->get<std::string>();
}

// rfind from position 0 can match only at the start, which makes it a prefix test. "Bearer abc"
// gives "abc"; a missing header or another scheme gives an empty token.
std::string BearerToken(const httplib::Request& req) {
  const std::string header = req.get_header_value("Authorization");
  const std::string prefix = "Bearer ";
  return header.rfind(prefix, 0) == 0 ? header.substr(prefix.size()) : std::string();
}

int64_t OrderIdOf(const std::string& text) {
  // The route's pattern allows 1 to 10 digits; the shop's ids are 32-bit.
  long long v = std::stoll(text);
  // Ten digits reach 9999999999, which fits a long long, so stoll cannot overflow. 2147483648 and
  // 0 are answered as unknown orders.
  if (v < 1 || v > 2147483647) throw HttpError(404, "no such order");
  return v;
}

int64_t OwnerOf(const std::string& text) {
  try {
    size_t used = 0;
    long long v = std::stoll(text, &used);
    // stoll stops at the first character that is no digit: "12abc" leaves used at 2 of 5 and falls
    // through to the 400. "abc" or a number too large throws and ends there too, while "-1" is
    // accepted.
    if (used == text.size()) return v;
  } catch (const std::exception&) {
  }
  throw HttpError(400, "owner must be an integer");
}

}  // namespace

Api::Api(const ServerSettings& settings, Accounts& accounts, Rows& rows, SharedRows& shared,
         Shop& shop)
    : settings_(settings), accounts_(accounts), rows_(rows), shared_(shared), shop_(shop) {}

// The handlers keep this, so the Api and the services it refers to must live as long as the server
// handles requests.
void Api::Mount(httplib::Server& http) {
  http.set_payload_max_length(kMaxBody);
  http.set_error_handler([](const httplib::Request&, httplib::Response& res) {
    // The library also calls this handler for refusals a route has already answered; keeping a
    // filled body preserves the route's own message.
    if (!res.body.empty()) return;
    Fail(res, res.status,
         res.status == 413   ? "the body is larger than 64 KiB"
         : res.status == 404 ? "no such route"
                             : "request refused (HTTP " + std::to_string(res.status) + ")");
  });
  // Runs before a route is looked up, so an unknown path without credentials gets 401, not 404.
  // Unhandled lets routing go on; Handled sends the response as it stands.
  http.set_pre_routing_handler([this](const httplib::Request& req, httplib::Response& res) {
    if (req.path == "/v1/health") return httplib::Server::HandlerResponse::Unhandled;
    if (SameSecret(req.get_header_value("X-Corvex-App"), settings_.appId) &&
        SameSecret(req.get_header_value("X-Corvex-Key"), settings_.accessKey) &&
        SameSecret(req.get_header_value("X-Corvex-Secret"), settings_.accessSecret))
      return httplib::Server::HandlerResponse::Unhandled;
    Fail(res, 401, "missing or wrong application credentials");
    return httplib::Server::HandlerResponse::Handled;
  });

  // Throws its refusal, so it may be called only inside Guarded. Handlers copy it, since it is a
  // local of Mount and holds just this.
  auto signedIn = [this](const httplib::Request& req) {
    std::optional<int64_t> user = accounts_.Authenticate(BearerToken(req));
    if (!user) throw HttpError(401, "missing, unknown or revoked token");
    return *user;
  };

  // Touches no database: ok means only that the process answers.
  http.Get("/v1/health", [](const httplib::Request&, httplib::Response& res) {
    Answer(res, 200, {{"ok", true}});
  });

  // cpp-httplib tries the patterns in the order they were added: the frequent calls go first.
  http.Post("/v1/rows/query",
            Guarded([this, signedIn](const httplib::Request& req, httplib::Response& res) {
              // Signing in comes before parsing, so a request without a valid token gets 401 even
              // when its body is malformed.
              int64_t user = signedIn(req);
              Answer(res, 200, rows_.Query(user, ParseObject(req)));
            }));
  http.Post("/v1/rows/one",
            Guarded([this, signedIn](const httplib::Request& req, httplib::Response& res) {
              int64_t user = signedIn(req);
              // Runs the same query as /v1/rows/query and keeps the first row, however many match.
              json rows = rows_.Query(user, ParseObject(req));
              if (rows.empty()) throw HttpError(404, "no such row");
              Answer(res, 200, rows.front());
            }));
  http.Put("/v1/rows",
           Guarded([this, signedIn](const httplib::Request& req, httplib::Response& res) {
             int64_t user = signedIn(req);
             rows_.Update(user, ParseObject(req));
             res.status = 204;
           }));

  http.Post(
      "/v1/accounts/register", Guarded([this](const httplib::Request& req, httplib::Response& res) {
        json body = ParseObject(req);
        int64_t id = accounts_.Register(TextField(body, "username"), TextField(body, "password"));
        Answer(res, 201, {{"user_id", id}});
      }));
  http.Post("/v1/accounts/login",
            Guarded([this](const httplib::Request& req, httplib::Response& res) {
              json body = ParseObject(req);
              std::optional<Session> s =
                  accounts_.Login(TextField(body, "username"), TextField(body, "password"));
              // The one message does not tell which of the two was wrong.
              if (!s) throw HttpError(401, "wrong user name or password");
              Answer(res, 200,
                     {{"token", s->token},
                      {"user_id", s->userId},
                      {"username", s->username},
                      {"regdate", s->regdate},
                      {"logdate", s->logdate}});
            }));
  http.Post("/v1/accounts/logout",
            Guarded([this](const httplib::Request& req, httplib::Response& res) {
              if (!accounts_.Logout(BearerToken(req)))
                throw HttpError(401, "missing, unknown or revoked token");
              res.status = 204;
            }));
  http.Post(
      "/v1/accounts/password", Guarded([this](const httplib::Request& req, httplib::Response& res) {
        json body = ParseObject(req);
        // The old password stands in for signedIn here; without the header the token passed on is
        // empty.
        if (!accounts_.ChangePassword(TextField(body, "username"), TextField(body, "old_password"),
                                      TextField(body, "new_password"), BearerToken(req)))
          throw HttpError(401, "wrong user name or password");
        res.status = 204;
      }));
  http.Post("/v1/accounts/otp",
            Guarded([this](const httplib::Request& req, httplib::Response& res) {
              json body = ParseObject(req);
              // The answer is the same whenever RequestCode returns, and says nothing of what it
              // did.
              accounts_.RequestCode(TextField(body, "username"));
              Answer(res, 202, {{"ok", true}});
            }));
  http.Post("/v1/accounts/password-otp",
            Guarded([this](const httplib::Request& req, httplib::Response& res) {
              json body = ParseObject(req);
              CodeResult r = accounts_.ChangePasswordWithCode(TextField(body, "username"),
                                                              TextField(body, "code"),
                                                              TextField(body, "new_password"));
              // Results other than Limited and Refused count as success, so a new kind of refusal
              // in CodeResult needs its own line here.
              if (r == CodeResult::Limited)
                throw HttpError(429, "too many wrong codes, try again later");
              if (r == CodeResult::Refused) throw HttpError(401, "wrong, expired or used code");
              res.status = 204;
            }));

  // The shop's orders and accounts, for the signed-in player only.
  http.Get(R"(/v1/shop/orders/(\d{1,10}))",
           Guarded([this, signedIn](const httplib::Request& req, httplib::Response& res) {
             int64_t user = signedIn(req);
             // Only the exact value 1 claims; claim=true or no parameter passes false.
             const bool claim = req.get_param_value("claim") == "1";
             Answer(res, 200, shop_.Order(user, OrderIdOf(req.matches[1]), claim));
           }));
  http.Put(R"(/v1/shop/orders/(\d{1,10})/complete)",
           Guarded([this, signedIn](const httplib::Request& req, httplib::Response& res) {
             int64_t user = signedIn(req);
             shop_.Complete(user, OrderIdOf(req.matches[1]));
             res.status = 204;
           }));
  http.Post("/v1/shop/account",
            Guarded([this, signedIn](const httplib::Request& req, httplib::Response& res) {
              shop_.EnsureAccount(signedIn(req));
              res.status = 204;
            }));

  // The owner part takes anything up to a slash, so a bad owner gets the 400 of OwnerOf instead of
  // "no such route".
  const std::string shared = R"(/v1/shared/([A-Za-z0-9_]{1,64})/([^/]+))";
  http.Get(shared, Guarded([this, signedIn](const httplib::Request& req, httplib::Response& res) {
             // Called for its 401 alone; the id it returns is not used.
             signedIn(req);
             Answer(res, 200, shared_.Get(req.matches[1], OwnerOf(req.matches[2])));
           }));
  http.Put(shared, Guarded([this, signedIn](const httplib::Request& req, httplib::Response& res) {
             signedIn(req);
             shared_.Put(req.matches[1], OwnerOf(req.matches[2]), ParseObject(req));
             res.status = 204;
           }));
}

}  // namespace server
