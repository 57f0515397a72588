/*
 * Turns each remote-data operation into one HTTP request and its answer into the result the
 * caller's handler expects. The operations build a path or JSON body and go through Call, which
 * adds the credential and session headers, reports the outcome through Diagnostic and Answered,
 * and then runs the operation's own decoder. Login fills the token that later calls send, and
 * Logout clears it. Success means an exact match with the route's expected status; Login, shared
 * rows and shop orders also need a body that decodes.
 */
#include "platform/HttpRemoteData.h"

#include <nlohmann/json.hpp>

#include "records/ApiRoutes.h"

namespace platform {
namespace {

using nlohmann::json;
namespace api = records::api;

// With exceptions turned off, malformed text gives a discarded value, which is neither an object
// nor an array, so a type check is all a caller needs.
json Parse(const std::string& text) {
  return json::parse(text, nullptr, false);
}

// The body {"api": api, key: record}, where record is a JSON object text.
std::string RowRequest(const std::string& api, const char* key, const std::string& record) {
  // The record is nested as JSON, not as a quoted string: api "t", key "filter" and text {"a":1}
  // give {"api":"t","filter":{"a":1}}. Text that does not parse is sent as an empty object.
  json r = Parse(record);
  return json{{"api", api}, {key, r.is_discarded() ? json::object() : r}}.dump();
}

// The expected status is route specific and tested first. Whatever is not success, 404 or 409
// becomes Failed, including status 0, when no answer came.
RemoteData::ShopAnswer ShopAnswerOf(const HttpResponse& res, int success) {
  if (res.status == success) return RemoteData::ShopAnswer::Done;
  if (res.status == 404) return RemoteData::ShopAnswer::NotFound;
  if (res.status == 409) return RemoteData::ShopAnswer::Refused;
  return RemoteData::ShopAnswer::Failed;
}

/// An order of the service's shape; false when any member is missing or of another type.
bool DecodeShopOrder(const std::string& text, records::ShopOrder& order) {
  json j = Parse(text);
  if (!j.is_object()) return false;
  auto id = j.find("id"), status = j.find("status"), paid = j.find("date_paid"),
       items = j.find("line_items");
  if (id == j.end() || !id->is_number_integer() || status == j.end() || !status->is_string() ||
      paid == j.end() || !(paid->is_string() || paid->is_null()) || items == j.end() ||
      !items->is_array())
    return false;
  order.id = id->get<int32_t>();
  order.status = status->get<std::string>();
  // A null date_paid is valid and stored as an empty string; a missing one was refused above.
  order.date_paid = paid->is_string() ? paid->get<std::string>() : "";
  // A bad item ends the decoding with the order partly filled, so the caller must drop the order
  // when this returns false.
  for (const json& li : *items) {
    // The null default makes a missing member fail the integer test, where a lookup by at() would
    // throw.
    if (!li.is_object() || !li.value("product_id", json()).is_number_integer() ||
        !li.value("quantity", json()).is_number_integer())
      return false;
    order.line_items.push_back({li["product_id"].get<int32_t>(), li["quantity"].get<int32_t>()});
  }
  return true;
}

}  // namespace

// Trailing slashes are cut off because Call joins the base URL and the path by plain
// concatenation; "host/api//" becomes "host/api".
HttpRemoteData::HttpRemoteData(RemoteDataSettings settings) : settings_(std::move(settings)) {
  while (!settings_.url.empty() && settings_.url.back() == '/') settings_.url.pop_back();
}

HttpRemoteData::~HttpRemoteData() = default;

void HttpRemoteData::Call(const std::string& method, const std::string& path, std::string body,
                          const std::string& what, std::function<void(const HttpResponse&)> done) {
  HttpRequest r;
  r.method = method;
  r.url = settings_.url + path;
  r.body = std::move(body);
  r.headers = {"Content-Type: application/json", "X-Corvex-App: " + settings_.appId,
               "X-Corvex-Key: " + settings_.accessKey,
               "X-Corvex-Secret: " + settings_.accessSecret};
  // Without a session the header is left out rather than sent with an empty token.
  if (!token_.empty()) r.headers.push_back("Authorization: Bearer " + token_);
  // The handler may capture this because http_ is a member and drops its unfinished transfers,
  // handlers uncalled, when destroyed. sent keeps the token the request left with, since token_
  // can change before the answer: if a new login replaced token A with B, a late 401 for A does
  // not match and is not reported as a refused session.
  http_.Send(std::move(r), [this, what, sent = token_, done = std::move(done)](HttpResponse res) {
    Diagnostic("RemoteData: " + what + " -> " +
               (res.status ? std::to_string(res.status) : "no answer"));
    // Only a refusal of the session still held counts: a late answer to one that was ended
    // here already says nothing new.
    Answered(res.status != 0, res.status == 401 && !sent.empty() && sent == token_);
    done(res);
  });
}

void HttpRemoteData::Login(const std::string& username, const std::string& password, Done done) {
  std::string body = json{{"username", username}, {"password", password}}.dump();
  Call("POST", api::kLogin.path, std::move(body), "login",
       [this, done = std::move(done)](const HttpResponse& res) {
         // With another status j stays null, so a refused login and a malformed body both end in
         // done(false).
         json j = res.status == api::kLogin.success ? Parse(res.body) : json();
         bool ok = j.is_object() && j.value("token", json()).is_string() &&
                   j.value("user_id", json()).is_number_integer();
         // Token and session are stored before done runs, so the handler can start calls that need
         // them straight away. A failed login leaves an earlier session as it was.
         if (ok) {
           token_ = j["token"].get<std::string>();
           session_.userId = j["user_id"].get<int32_t>();
           session_.userName = j.value("username", std::string());
           session_.regdate = j.value("regdate", std::string());
           session_.logdate = j.value("logdate", std::string());
         }
         done(ok);
       });
}

void HttpRemoteData::Register(const std::string& username, const std::string& password, Done done) {
  std::string body = json{{"username", username}, {"password", password}}.dump();
  Call("POST", api::kRegister.path, std::move(body), "register",
       [done = std::move(done)](const HttpResponse& res) {
         // Only the status is read. Registering sets no token here, so a Login has to follow
         // before calls carry a session.
         done(res.status == api::kRegister.success);
       });
}

void HttpRemoteData::Logout() {
  if (token_.empty()) return;
  // Must precede the clearing, because Call copies token_ into the header. The local session then
  // ends without waiting for the answer, and a 401 to this request is not counted, as its token is
  // no longer held.
  Call("POST", api::kLogout.path, "", "logout", [](const HttpResponse&) {});
  token_.clear();
  session_ = {};
}

void HttpRemoteData::ChangePassword(const std::string& username, const std::string& oldPassword,
                                    const std::string& newPassword, Done done) {
  std::string body =
      json{{"username", username}, {"old_password", oldPassword}, {"new_password", newPassword}}
          .dump();
  Call("POST", api::kChangePassword.path, std::move(body), "change password",
       [done = std::move(done)](const HttpResponse& res) {
         done(res.status == api::kChangePassword.success);
       });
}

void HttpRemoteData::GenerateOneTimeCode(
    const std::string& username, std::function<void(bool success, const std::string& code)> done) {
  Call("POST", api::kRequestCode.path, json{{"username", username}}.dump(), "one-time code",
       [done = std::move(done)](const HttpResponse& res) {
         // The code argument is empty even on success; the handler learns only whether the request
         // was accepted.
         done(res.status == api::kRequestCode.success, std::string());
       });
}

void HttpRemoteData::ChangePasswordWithCode(const std::string& username, const std::string& code,
                                            const std::string& newPassword, Done done) {
  std::string body =
      json{{"username", username}, {"code", code}, {"new_password", newPassword}}.dump();
  Call("POST", api::kChangePasswordWithCode.path, std::move(body), "change password with code",
       [done = std::move(done)](const HttpResponse& res) {
         done(res.status == api::kChangePasswordWithCode.success);
       });
}

void HttpRemoteData::ReadRowsJson(const std::string& api, const std::string& filter,
                                  std::function<void(std::vector<std::string>)> done) {
  Call("POST", api::kRowsQuery.path, RowRequest(api, "filter", filter), "read rows " + api,
       [done = std::move(done)](const HttpResponse& res) {
         std::vector<std::string> rows;
         // The handler gets no error flag: a failed request, a body that is not an array and a
         // query without matches all arrive as an empty vector.
         json j = res.status == api::kRowsQuery.success ? Parse(res.body) : json();
         if (j.is_array())
           for (const json& row : j) rows.push_back(row.dump());
         done(std::move(rows));
       });
}

void HttpRemoteData::ReadOneRowJson(const std::string& api, const std::string& filter,
                                    std::function<void(bool, const std::string&)> done) {
  Call("POST", api::kRowsOne.path, RowRequest(api, "filter", filter), "read one row " + api,
       [done = std::move(done)](const HttpResponse& res) {
         // The body is passed on as text without being parsed, so its shape is for the handler to
         // check.
         bool ok = res.status == api::kRowsOne.success;
         done(ok, ok ? res.body : std::string());
       });
}

void HttpRemoteData::UpdateRowJson(const std::string& api, const std::string& record, Done done) {
  Call("PUT", api::kRowsUpdate.path, RowRequest(api, "record", record), "update row " + api,
       [done = std::move(done)](const HttpResponse& res) {
         done(res.status == api::kRowsUpdate.success);
       });
}

void HttpRemoteData::ReadShared(const std::string& table, int32_t owner,
                                std::function<void(bool, const records::Leaderboard&)> done) {
  Call("GET", api::SharedPath(table, owner), "", "read shared " + table,
       [done = std::move(done)](const HttpResponse& res) {
         records::Leaderboard row;
         bool ok = res.status == api::kSharedGetSuccess && records::FromJson(res.body, row);
         // On failure a default row is handed over, so nothing half decoded reaches the handler.
         done(ok, ok ? row : records::Leaderboard{});
       });
}

void HttpRemoteData::WriteShared(const std::string& table, int32_t owner,
                                 const records::Leaderboard& row, Done done) {
  Call("PUT", api::SharedPath(table, owner), records::ToJson(row), "write shared " + table,
       [done = std::move(done)](const HttpResponse& res) {
         done(res.status == api::kSharedPutSuccess);
       });
}

void HttpRemoteData::ReadShopOrder(
    int32_t orderId, bool claim, std::function<void(ShopAnswer, const records::ShopOrder&)> done) {
  // claim changes the path that is requested and the name in the diagnostic line; both forms share
  // the decoding below.
  Call("GET", api::ShopOrderPath(orderId, claim), "",
       claim ? "claim shop order" : "read shop order",
       [done = std::move(done)](const HttpResponse& res) {
         records::ShopOrder order;
         ShopAnswer answer = ShopAnswerOf(res, api::kShopOrderGetSuccess);
         // A success status with a body of the wrong shape is turned into Failed, so Done always
         // comes with a fully decoded order.
         if (answer == ShopAnswer::Done && !DecodeShopOrder(res.body, order))
           answer = ShopAnswer::Failed;
         done(answer, answer == ShopAnswer::Done ? order : records::ShopOrder{});
       });
}

void HttpRemoteData::CompleteShopOrder(int32_t orderId, ShopDone done) {
  Call("PUT", api::ShopOrderCompletePath(orderId), "", "complete shop order",
       [done = std::move(done)](const HttpResponse& res) {
         done(ShopAnswerOf(res, api::kShopOrderCompleteSuccess));
       });
}

void HttpRemoteData::EnsureShopAccount(ShopDone done) {
  // Neither path nor body names a user; the bearer token that Call adds is the only part of the
  // request taken from the session.
  Call("POST", api::kShopAccount.path, "", "shop account",
       [done = std::move(done)](const HttpResponse& res) {
         done(ShopAnswerOf(res, api::kShopAccount.success));
       });
}

}  // namespace platform
