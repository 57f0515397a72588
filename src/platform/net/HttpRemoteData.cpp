/*
 * Turns each remote-data call into one JSON request and hands its answer, decoded, to the caller's
 * handler in a later frame. The public methods build a path and a body, and Call adds the
 * credentials and the session token, sends through http_ and reports a refused session before the
 * handler runs. Bookings go through Book to Settle, which turns a status and a body into an answer
 * and an outcome. A login fills token_ and session_, and a logout empties them. The Player row
 * takes a longer path: reads note its version in playerRow_, SendPlayer bases its writes on that
 * version, and a login or logout clears it.
 */
#include "platform/net/HttpRemoteData.h"

#include <nlohmann/json.hpp>

#include "engine/Log.h"
#include "platform/Base64.h"
#include "platform/System.h"
#include "platform/net/BookingAnswers.h"
#include "platform/net/RemoteAnswers.h"
#include "records/ApiRoutes.h"

namespace platform {
namespace {

using nlohmann::json;
namespace api = records::api;

// The false turns exceptions off: malformed text gives a discarded value, which the caller has to
// test for before using it.
json Parse(const std::string& text) {
  return json::parse(text, nullptr, false);
}

// An answer that came with the success status but cannot be read fails its call, in one line.
void LogUnreadable(const HttpResponse& res, const std::string& what, const std::string& why) {
  // ok() is asked as well because a transfer can break after its status came: a 200 that times out
  // midway has an error set and is a transport failure, not a badly shaped answer.
  if (res.status >= 200 && res.status < 300 && res.ok())
    engine::Debug::LogWarning("RemoteData: " + what + " answer unreadable: " + why);
}

// The body {"api": api, key: record}, where record is a JSON object text.
std::string RowRequest(const std::string& api, const char* key, const std::string& record) {
  // A discarded value would be dumped as text that is not JSON, so a record that does not parse
  // goes out as {} and the request body itself stays well formed.
  json r = Parse(record);
  return json{{"api", api}, {key, r.is_discarded() ? json::object() : r}}.dump();
}

// The status that means a refused password or code differs by route, so the caller passes it: with
// refused = 403, a 401 falls through to Failed. Status 0, when no answer came, ends as Failed too.
RemoteData::PasswordAnswer PasswordAnswerOf(const HttpResponse& res, int success, int refused) {
  using A = RemoteData::PasswordAnswer;
  if (res.status == success) return A::Changed;
  if (res.status == refused) return A::Refused;
  if (res.status == 400) return A::Unusable;
  if (res.status == 429) return A::Limited;
  return A::Failed;
}

// Goes by the status alone, so Done says nothing about the body; ReadShopOrder still has to decode
// its order and may turn Done into Failed.
RemoteData::ShopAnswer ShopAnswerOf(const HttpResponse& res, int success) {
  if (res.status == success) return RemoteData::ShopAnswer::Done;
  if (res.status == 404) return RemoteData::ShopAnswer::NotFound;
  if (res.status == 409) return RemoteData::ShopAnswer::Refused;
  return RemoteData::ShopAnswer::Failed;
}

}  // namespace

// Call joins url and path with nothing in between, so trailing slashes are dropped once here:
// "host/api//" becomes "host/api". The empty test comes first because back() on an empty string is
// undefined.
HttpRemoteData::HttpRemoteData(RemoteDataSettings settings) : settings_(std::move(settings)) {
  while (!settings_.url.empty() && settings_.url.back() == '/') settings_.url.pop_back();
}

// http_ is the last member and so is destroyed first: it drops the transfers in flight, whose
// handlers hold this, while the token and the row version still exist.
HttpRemoteData::~HttpRemoteData() = default;

// Nothing but the session is judged here: done also gets error statuses and status 0, so each
// handler must test what it was given.
void HttpRemoteData::Call(const std::string& method, const std::string& path, std::string body,
                          const std::string& what, std::function<void(const HttpResponse&)> done,
                          std::vector<std::string> headers) {
  HttpRequest r;
  r.method = method;
  r.url = settings_.url + path;
  r.body = std::move(body);
  r.headers = {"Content-Type: application/json", "X-Corvex-App: " + settings_.appId,
               "X-Corvex-Key: " + settings_.accessKey,
               "X-Corvex-Secret: " + settings_.accessSecret};
  // Without a session the header is left out entirely, as for a first login or a registration.
  if (!token_.empty()) r.headers.push_back("Authorization: Bearer " + token_);
  for (std::string& h : headers) r.headers.push_back(std::move(h));
  // The token is copied as it was at sending. If "A" was sent and a new login has since put "B" in
  // token_, a late 401 for "A" does not match and the new session stands. A request that carried
  // no token cannot report a lost session.
  http_.Send(std::move(r), [this, what, sent = token_, done = std::move(done)](HttpResponse res) {
    // Only the label and the status go into this line. Keep tokens, passwords and personal fields
    // out of `what`.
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
         std::string why;
         std::optional<LoginAnswer> a = DecodeLogin(res, why);
         if (a) {
           // The row version belongs to the account that read it, so it goes before the new
           // session begins. A failed login skips this block and leaves the session held so far as
           // it was.
           playerRow_.Clear();
           token_ = std::move(a->token);
           session_.userId = a->userId;
           session_.userName = std::move(a->userName);
           session_.regdate = std::move(a->regdate);
           session_.logdate = std::move(a->logdate);
         } else {
           // Logs only when the status was a success, so an ordinary refused login adds no
           // warning.
           LogUnreadable(res, "login", why);
         }
         done(a.has_value());
       });
}

void HttpRemoteData::Register(const std::string& username, const std::string& password, Done done) {
  std::string body = json{{"username", username}, {"password", password}}.dump();
  Call("POST", api::kRegister.path, std::move(body), "register",
       [done = std::move(done)](const HttpResponse& res) {
         // Registering opens no session: the body is not read and token_ stays as it was, so a
         // Login has to follow.
         done(res.status == api::kRegister.success);
       });
}

void HttpRemoteData::Logout() {
  if (token_.empty()) return;
  // Must come before the clearing below, since Call copies token_ into the request's header. The
  // answer is not waited for: the session ends here even when the server cannot be reached.
  Call("POST", api::kLogout.path, "", "logout", [](const HttpResponse&) {});
  token_.clear();
  session_ = {};
  playerRow_.Clear();
}

void HttpRemoteData::ChangePassword(const std::string& username, const std::string& oldPassword,
                                    const std::string& newPassword, PasswordDone done) {
  std::string body =
      json{{"username", username}, {"old_password", oldPassword}, {"new_password", newPassword}}
          .dump();
  Call("POST", api::kChangePassword.path, std::move(body), "change password",
       [done = std::move(done)](const HttpResponse& res) {
         // On this route 403 is the refusal of the old password; a 401 comes out as Failed.
         done(PasswordAnswerOf(res, api::kChangePassword.success, 403));
       });
}

void HttpRemoteData::GenerateOneTimeCode(
    const std::string& username, std::function<void(bool success, const std::string& code)> done) {
  Call("POST", api::kRequestCode.path, json{{"username", username}}.dump(), "one-time code",
       [done = std::move(done)](const HttpResponse& res) {
         // The handler's code argument is always empty: only whether the request succeeded is
         // passed on.
         done(res.status == api::kRequestCode.success, std::string());
       });
}

void HttpRemoteData::ChangePasswordWithCode(const std::string& username, const std::string& code,
                                            const std::string& newPassword, PasswordDone done) {
  std::string body =
      json{{"username", username}, {"code", code}, {"new_password", newPassword}}.dump();
  Call("POST", api::kChangePasswordWithCode.path, std::move(body), "change password with code",
       [done = std::move(done)](const HttpResponse& res) {
         // Here 401 means the code was refused, unlike ChangePassword, where 403 plays that part.
         done(PasswordAnswerOf(res, api::kChangePasswordWithCode.success, 401));
       });
}

void HttpRemoteData::ReadRowsJson(const std::string& api, const std::string& filter,
                                  std::function<void(std::vector<std::string>)> done) {
  Call("POST", api::kRowsQuery.path, RowRequest(api, "filter", filter), "read rows " + api,
       [this, api, done = std::move(done), what = "read rows " + api](const HttpResponse& res) {
         std::string why;
         std::optional<std::vector<std::string>> rows = DecodeRows(res, why);
         if (!rows) LogUnreadable(res, what, why);
         // The answer has one ETag, which can only be tied to a row when there is exactly one.
         // This has to precede the next line, which moves the rows away.
         if (rows && rows->size() == 1) Seen(api, rows->front(), res);
         // A failed read and a query that matched nothing both give an empty list, so the caller
         // cannot tell them apart.
         done(rows ? std::move(*rows) : std::vector<std::string>());
       });
}

void HttpRemoteData::ReadOneRowJson(const std::string& api, const std::string& filter,
                                    std::function<void(bool, const std::string&)> done) {
  Call("POST", api::kRowsOne.path, RowRequest(api, "filter", filter), "read one row " + api,
       [this, api, done = std::move(done), what = "read one row " + api](const HttpResponse& res) {
         std::string why;
         std::optional<std::string> row = DecodeOneRow(res, why);
         if (!row) LogUnreadable(res, what, why);
         // Noted before done runs, so a handler that writes the Player row at once already builds
         // on this version.
         if (row) Seen(api, *row, res);
         done(row.has_value(), row ? *row : std::string());
       });
}

// Sends no version condition and leaves playerRow_ alone; WritePlayer is the call that merges with
// other writers' changes.
void HttpRemoteData::UpdateRowJson(const std::string& api, const std::string& record, Done done) {
  Call("PUT", api::kRowsUpdate.path, RowRequest(api, "record", record), "update row " + api,
       [done = std::move(done)](const HttpResponse& res) {
         done(res.status == api::kRowsUpdate.success);
       });
}

void HttpRemoteData::ReadShared(const std::string& table, int32_t owner,
                                std::function<void(bool, const records::Leaderboard&)> done) {
  Call("GET", api::SharedPath(table, owner), "", "read shared " + table,
       [done = std::move(done), what = "read shared " + table](const HttpResponse& res) {
         std::string why;
         std::optional<records::Leaderboard> row = DecodeShared(res, why);
         if (!row) LogUnreadable(res, what, why);
         // On failure the row is a default one; the flag alone tells it from a stored row.
         done(row.has_value(), row ? *row : records::Leaderboard{});
       });
}

void HttpRemoteData::WriteShared(const std::string& table, int32_t owner,
                                 const records::Leaderboard& row, Done done) {
  // The row's JSON is the whole body, without the api and record wrapper of RowRequest: table and
  // owner are in the path.
  Call("PUT", api::SharedPath(table, owner), records::ToJson(row), "write shared " + table,
       [done = std::move(done)](const HttpResponse& res) {
         done(res.status == api::kSharedPutSuccess);
       });
}

void HttpRemoteData::ReadShopOrder(
    int32_t orderId, bool claim, std::function<void(ShopAnswer, const records::ShopOrder&)> done) {
  Call("GET", api::ShopOrderPath(orderId, claim), "",
       claim ? "claim shop order" : "read shop order",
       [done = std::move(done),
        what = claim ? "claim shop order" : "read shop order"](const HttpResponse& res) {
         ShopAnswer answer = ShopAnswerOf(res, api::kShopOrderGetSuccess);
         std::optional<records::ShopOrder> order;
         // Only a success body holds an order. One that cannot be decoded turns Done into Failed,
         // so Done always comes with a decoded order.
         if (answer == ShopAnswer::Done) {
           std::string why;
           order = DecodeShopOrder(res, why);
           if (!order) {
             LogUnreadable(res, what, why);
             answer = ShopAnswer::Failed;
           }
         }
         done(answer, order ? *order : records::ShopOrder{});
       });
}

void HttpRemoteData::CompleteShopOrder(int32_t orderId, ShopDone done) {
  Call("PUT", api::ShopOrderCompletePath(orderId), "", "complete shop order",
       [done = std::move(done)](const HttpResponse& res) {
         done(ShopAnswerOf(res, api::kShopOrderCompleteSuccess));
       });
}

void HttpRemoteData::EnsureShopAccount(ShopDone done) {
  Call("POST", api::kShopAccount.path, "", "shop account",
       [done = std::move(done)](const HttpResponse& res) {
         done(ShopAnswerOf(res, api::kShopAccount.success));
       });
}

// Book and Settle are templates defined in this source file, so they can be instantiated only
// here. Callers name T, and the decoder must return an optional of it.
template <class T, class Decoder>
void HttpRemoteData::Book(const std::string& path, std::string body, int success,
                          const std::string& what, Decoder decode, Booked<T> done,
                          std::vector<std::string> headers, const char* method) {
  Call(
      method, path, std::move(body), what,
      [what, success, decode, done = std::move(done)](const HttpResponse& res) {
        Settle<T>(res, success, what, decode, done);
      },
      std::move(headers));
}

// Done reaches the caller only with a decoded outcome. A 409 gives Refused with T{} and its body
// is not decoded; a success status with an unreadable body is logged and becomes Failed with T{}.
template <class T, class Decoder>
void HttpRemoteData::Settle(const HttpResponse& res, int success, const std::string& what,
                            Decoder decode, const Booked<T>& done) {
  records::BookingAnswer answer = BookingAnswerOf(res, success);
  std::optional<T> outcome;
  if (answer == records::BookingAnswer::Done) {
    std::string why;
    outcome = decode(res, why);
    if (!outcome) {
      LogUnreadable(res, what, why);
      answer = records::BookingAnswer::Failed;  // the same key asks again safely
    }
  }
  done(answer, outcome ? *outcome : T{});
}

// Versions of other tables are dropped, since only Player writes are sent with a condition.
void HttpRemoteData::Seen(const std::string& api, const std::string& record,
                          const HttpResponse& res) {
  if (api == records::Player::kApi) playerRow_.Read(record, res.etag);
}

void HttpRemoteData::RequestTicket(const records::TicketRequest& request,
                                   Booked<records::MatchTicket> done) {
  // Optional fields are left out rather than sent empty: mode "staked" with stake 500 adds
  // "stake":500, while a stake set under another mode is ignored.
  json body{{"key", request.key}, {"game", request.game}, {"mode", request.mode}};
  if (request.mode == "staked") body["stake"] = request.stake;
  if (request.version) body["version"] = request.version;
  Book<records::MatchTicket>(api::kMatches.path, body.dump(), api::kMatches.success, "ticket",
                             DecodeTicket, std::move(done));
}

void HttpRemoteData::SendResult(int64_t match, const std::string& ticket, const std::string& key,
                                const std::string& log, bool claimedWin,
                                Booked<records::MatchOutcome> done) {
  // JSON strings must be valid UTF-8, and dump throws on other bytes; Base64 lets the log hold any
  // bytes.
  std::string body =
      json{{"key", key}, {"log", Base64::Encode(log)}, {"claimed", claimedWin ? "win" : "loss"}}
          .dump();
  // The match is named in the path and its ticket goes in a header of this request alone, so
  // neither is in the body.
  Book<records::MatchOutcome>(api::MatchResultPath(match), std::move(body),
                              api::kMatchResultSuccess, "match result", DecodeOutcome,
                              std::move(done), {"X-Corvex-Ticket: " + ticket});
}

void HttpRemoteData::Spin(const std::string& key, Booked<records::SpinOutcome> done) {
  // The device's model leads the spin record the server keeps, as the app's own record did.
  std::string body = json{{"key", key}, {"device", System::DeviceModel()}}.dump();
  Book<records::SpinOutcome>(api::kSpins.path, std::move(body), api::kSpins.success, "spin",
                             DecodeSpin, std::move(done));
}

void HttpRemoteData::Reward(const std::string& key, const std::string& kind,
                            const std::string& game, Booked<records::RewardOutcome> done) {
  std::string body = json{{"key", key}, {"kind", kind}, {"game", game}}.dump();
  Book<records::RewardOutcome>(api::kRewards.path, std::move(body), api::kRewards.success, "reward",
                               DecodeReward, std::move(done));
}

// The label stays the bare word "payout" because it is logged; the card, name and phone belong in
// the body only.
void HttpRemoteData::RequestPayout(const std::string& key, const records::PayoutRequest& request,
                                   Booked<records::PayoutOutcome> done) {
  std::string body = json{
      {"key", key},
      {"gold", request.gold},
      {"card", request.card},
      {"name", request.name},
      {"phone",
       request.phone}}.dump();
  Book<records::PayoutOutcome>(api::kPayouts.path, std::move(body), api::kPayouts.success, "payout",
                               DecodePayout, std::move(done));
}

// The app's whole row is handed over; SendPlayer works out what to send from it and the version
// known.
void HttpRemoteData::WritePlayer(const records::Player& row, Booked<records::MoneyFields> done) {
  SendPlayer(records::ToJson(row), kPlayerWriteTries, std::move(done));
}

std::string HttpRemoteData::PlayerWriteBasis() const {
  return playerRow_.Basis();
}

// A successful login clears playerRow_, so a saved basis has to be restored after the login and
// before the write that should build on it.
void HttpRemoteData::BasePlayerWrite(const std::string& basis) {
  playerRow_.Restore(basis);
}

void HttpRemoteData::SendPlayer(std::string mine, int triesLeft,
                                Booked<records::MoneyFields> done) {
  // Worked out anew on each try, because a 412 changes playerRow_ in between. `mine` stays the
  // app's own row, so each merge starts from it and not from an earlier merge.
  const std::string sent = playerRow_.ToSend(mine);
  std::vector<std::string> headers;
  // Taken from the same state of playerRow_ as `sent`, so the condition and the row agree. An
  // empty text means the write goes out without a condition.
  if (std::string ifMatch = playerRow_.IfMatchHeader(); !ifMatch.empty())
    headers.push_back(std::move(ifMatch));
  const std::string what = std::string("update row ") + records::Player::kApi;
  // The user id is kept because the session may change before the answer: if user 7 sent this and
  // user 8 is now logged in, playerRow_ is not touched and a 412 ends as Failed. Refused is asked
  // before triesLeft, so it is given the current row even on the last try. The lambda is mutable
  // so that a resend can move its captures.
  Call(
      "PUT", api::kRowsUpdate.path, RowRequest(records::Player::kApi, "record", sent), what,
      [this, what, sent, mine = std::move(mine), triesLeft, user = session_.userId,
       done = std::move(done)](const HttpResponse& res) mutable {
        // Another writer stored the row since it was read: this write's changes go onto the row
        // as it now stands and are sent again, a few times at most (then it failed, and the
        // caller sends it again later).
        if (res.status == 412 && user == session_.userId && playerRow_.Refused(res.body) &&
            triesLeft > 1) {
          Diagnostic("RemoteData: " + what + " merged onto a newer row, sent again");
          // Starting at 4, the tries go 4, 3, 2, 1, and a 412 at 1 goes to Settle: four requests
          // at most. The return is needed, since `mine` and `done` have been moved out.
          SendPlayer(std::move(mine), triesLeft - 1, std::move(done));
          return;
        }
        // A success status whose body broke off has ok() false and is not noted as stored. The
        // version is updated before Settle calls done, so a write started from that handler builds
        // on it.
        if (res.ok() && res.status == api::kRowsUpdate.success && user == session_.userId)
          playerRow_.Stored(sent, mine, res.etag);
        Settle<records::MoneyFields>(res, api::kRowsUpdate.success, what, DecodeStoredMoney, done);
      },
      std::move(headers));
}

}  // namespace platform
