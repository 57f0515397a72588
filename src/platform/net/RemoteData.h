#pragma once
// The remote-data client: accounts, per-player record rows and shared-table entries on the makers'
// server. Every operation returns at once; its handler runs later on the main thread, and several
// operations may be in flight with handlers arriving in any order. Failures reach handlers only as
// false, an empty array or a missing row: no error text is handed to the app.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "records/Bookings.h"
#include "records/Leaderboard.h"
#include "records/RecordJson.h"
#include "records/ShopOrder.h"

namespace platform {

class SharedTable;

/// How the client reaches the service; values come from the app's settings.
struct RemoteDataSettings {
  std::string url;           // e.g. "http://127.0.0.1:8470"
  std::string appId;         // four letters
  std::string accessKey;     // 32 letters and digits
  std::string accessSecret;  // 16 letters and digits
};

class RemoteData {
 public:
  using Done = std::function<void(bool success)>;
  virtual ~RemoteData() = default;

  // Accounts -------------------------------------------------------------------------------------
  /// Signs in; on success the session state below is set before done(true) runs.
  virtual void Login(const std::string& username, const std::string& password, Done done) = 0;
  /// Creates an account (with its Player, Purchase, Withdraw and Sessionid rows); false when it
  /// cannot be made, for instance when the name is taken. Does not sign in.
  virtual void Register(const std::string& username, const std::string& password, Done done) = 0;
  /// Ends the session at once (the session state is cleared) and tells the service.
  virtual void Logout() = 0;
  /// How the service answered a password change.
  enum class PasswordAnswer {
    Changed,
    Refused,   // the old password, or the one-time code (wrong, expired or used), is not right
    Unusable,  // the new password is empty or too long
    Limited,   // too many wrong codes: try again later
    Failed     // no answer, or the session is gone (reported as a lost session too)
  };
  using PasswordDone = std::function<void(PasswordAnswer answer)>;
  /// Changes the password of the signed-in account when the old one is right; a wrong old
  /// password leaves the session as it was.
  virtual void ChangePassword(const std::string& username, const std::string& oldPassword,
                              const std::string& newPassword, PasswordDone done) = 0;
  /// Asks the service to send a one-time code to the account's phone. The code never comes back
  /// to the app: success comes with an empty code text, and the player types the code received.
  virtual void GenerateOneTimeCode(
      const std::string& username,
      std::function<void(bool success, const std::string& code)> done) = 0;
  /// Sets a new password with a one-time code the player received.
  virtual void ChangePasswordWithCode(const std::string& username, const std::string& code,
                                      const std::string& newPassword, PasswordDone done) = 0;

  // Record rows (need a session) ----------------------------------------------------------------
  /// The rows of the API id matching the filter's key field (user_id, or id for Gamesit); an
  /// empty array when nothing matches or nothing could be read.
  template <class R>
  void ReadRows(const std::string& api, const R& filter, std::function<void(std::vector<R>)> done) {
    ReadRowsJson(api, records::ToJson(filter),
                 [done = std::move(done)](std::vector<std::string> texts) {
                   std::vector<R> rows;
                   for (const std::string& t : texts)
                     if (R r; records::FromJson(t, r)) rows.push_back(std::move(r));
                   done(std::move(rows));
                 });
  }
  /// One row keyed by the filter (used for Sessionid by user_id); success false when no row
  /// could be read, with a default record.
  template <class R>
  void ReadOneRow(const std::string& api, const R& filter,
                  std::function<void(R row, bool success)> done) {
    ReadOneRowJson(api, records::ToJson(filter),
                   [done = std::move(done)](bool ok, const std::string& text) {
                     R r;
                     ok = ok && records::FromJson(text, r);
                     done(ok ? std::move(r) : R{}, ok);
                   });
  }
  /// Writes the whole record (every field) as the current user's row of that table.
  template <class R>
  void UpdateRow(const std::string& api, const R& record, Done done) {
    UpdateRowJson(api, records::ToJson(record), std::move(done));
  }
  /// The same three operations on the record type's own table (R::kApi).
  template <class R>
  void ReadRows(const R& filter, std::function<void(std::vector<R>)> done) {
    ReadRows(R::kApi, filter, std::move(done));
  }
  template <class R>
  void ReadOneRow(const R& filter, std::function<void(R row, bool success)> done) {
    ReadOneRow(R::kApi, filter, std::move(done));
  }
  template <class R>
  void UpdateRow(const R& record, Done done) {
    UpdateRow(R::kApi, record, std::move(done));
  }

  // The web shop, reached through the service (need a session) ---------------------------------
  /// How the service answered a shop call.
  enum class ShopAnswer {
    Done,      // the order (or the completion, the account) is there
    NotFound,  // no such order of this player
    Refused,   // a claim of an order claimed before, not paid, or a completion of an unclaimed one
    Failed     // no answer, or the shop could not be reached
  };
  using ShopDone = std::function<void(ShopAnswer answer)>;
  /// The signed-in player's order. With claim, the service also records it as claimed for
  /// crediting, once ever: a second claim, by anyone, is Refused.
  virtual void ReadShopOrder(int32_t orderId, bool claim,
                             std::function<void(ShopAnswer, const records::ShopOrder&)> done) = 0;
  /// Marks the player's claimed order completed at the shop.
  virtual void CompleteShopOrder(int32_t orderId, ShopDone done) = 0;
  /// Makes sure the shop has an account for the player.
  virtual void EnsureShopAccount(ShopDone done) = 0;

  // The bank's bookings (need a session; a result needs only its ticket) -------------------------
  /// A booking's answer: with Done the outcome is set; Refused is final (409); Failed may be
  /// sent again with the same key, which books it once.
  template <class T>
  using Booked = std::function<void(records::BookingAnswer answer, const T& outcome)>;
  /// Asks for a match ticket: the server takes the stake (or the diamond) and draws the setup.
  virtual void RequestTicket(const records::TicketRequest& request,
                             Booked<records::MatchTicket> done) = 0;
  /// Sends a match's log (its bytes, sent base64) under its ticket's secret, with the outcome the
  /// app saw (a claimed win the log does not bear out is flagged); the outcome is the server's
  /// replay of the log. Payable after a sign-in elsewhere while the ticket is valid.
  virtual void SendResult(int64_t match, const std::string& ticket, const std::string& key,
                          const std::string& log, bool claimedWin,
                          Booked<records::MatchOutcome> done) = 0;
  /// The daily spin: the server draws the sector and books its prize once per server day.
  virtual void Spin(const std::string& key, Booked<records::SpinOutcome> done) = 0;
  /// An advertisement's reward ("ad") or a free game ("free") of a game, under a daily cap.
  virtual void Reward(const std::string& key, const std::string& kind, const std::string& game,
                      Booked<records::RewardOutcome> done) = 0;
  /// Takes the gold off and opens the payout request in one booking.
  virtual void RequestPayout(const std::string& key, const records::PayoutRequest& request,
                             Booked<records::PayoutOutcome> done) = 0;
  /// Writes the player's own row: the server stores its counters and audit lines, keeps its own
  /// money fields whatever the row carries, and answers them.
  virtual void WritePlayer(const records::Player& row, Booked<records::MoneyFields> done) = 0;
  /// What the next WritePlayer is based on (the row's version and the rows the app's changes are
  /// taken against), as a text to keep with an unsent write; "" when the write goes as it is.
  virtual std::string PlayerWriteBasis() const { return {}; }
  /// Bases the next WritePlayer on a PlayerWriteBasis() kept earlier, so that a write kept
  /// across a restart is sent on the version it was made against and merged if that is stale.
  virtual void BasePlayerWrite(const std::string& /*basis*/) {}

  // Shared-table entries (need a session) --------------------------------------------------------
  /// A new handle for shared-table entries (see SharedTable).
  std::unique_ptr<SharedTable> NewSharedTable();

  // Session state --------------------------------------------------------------------------------
  /// The signed-in account's user id (0 when signed out).
  int32_t CurrentUserId() const { return session_.userId; }
  /// The signed-in account's user name ("" when signed out).
  const std::string& CurrentUserName() const { return session_.userName; }
  /// The account's registration date and its previous login's date, as the service wrote them.
  const std::string& RegDate() const { return session_.regdate; }
  const std::string& LogDate() const { return session_.logdate; }
  /// Turns diagnostic log lines about calls and answers on or off; they never hold a password,
  /// a code or a token.
  void SetDiagnosticLogging(bool on) { logging_ = on; }
  bool diagnosticLogging() const { return logging_; }
  /// Whether the last answer came from the service (false after it could not be reached), so a
  /// handler told "false" can say which it was.
  bool serviceReached() const { return reached_; }

  // What implementations provide; records travel as JSON object texts ----------------------------
  virtual void ReadRowsJson(const std::string& api, const std::string& filter,
                            std::function<void(std::vector<std::string>)> done) = 0;
  virtual void ReadOneRowJson(const std::string& api, const std::string& filter,
                              std::function<void(bool, const std::string&)> done) = 0;
  virtual void UpdateRowJson(const std::string& api, const std::string& record, Done done) = 0;
  /// The row of a shared-table entry; success false when it could not be read.
  virtual void ReadShared(const std::string& table, int32_t owner,
                          std::function<void(bool, const records::Leaderboard&)> done) = 0;
  /// Writes the texts s1 to s10 of a shared-table entry.
  virtual void WriteShared(const std::string& table, int32_t owner, const records::Leaderboard& row,
                           Done done) = 0;

 protected:
  struct Session {
    int32_t userId = 0;
    std::string userName, regdate, logdate;
  };
  /// Writes a diagnostic line when logging is on.
  void Diagnostic(std::string_view line) const;
  /// Implementations report each answer before handing it on: whether the service answered at
  /// all, and whether it refused the session the call carried (see SetSessionLostHandler).
  void Answered(bool reached, bool sessionRefused);

  Session session_;

 private:
  bool logging_ = false;
  bool reached_ = true;
};

}  // namespace platform
