#pragma once
// An in-memory remote-data client for tests: accounts, rows and shared entries held here, every
// answer handed over through the engine's main-thread queue like the real client's. A test can
// make any operation fail, answer empty, lose its answer after acting, or hold its answers and
// release them in any order. Shop claims follow the service: a claim is answered again to its
// player until a Player write has credited it.

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/LocalClock.h"
#include "platform/net/RemoteData.h"

namespace testing_support {

class FakeRemoteData : public platform::RemoteData {
 public:
  enum class Op {
    Login,
    Register,
    ChangePassword,
    GenerateOneTimeCode,
    ChangePasswordWithCode,
    ReadRows,
    ReadOneRow,
    UpdateRow,
    ReadShared,
    WriteShared,
    Shop,
    Ticket,
    Result,
    Spin,
    Reward,
    Payout
  };
  enum class Mode {
    Answer,       // answer as the service would
    Fail,         // false / empty array / no row; nothing changes
    Empty,        // reads find nothing (other operations fail); nothing changes
    Hold,         // answer as the service would, but keep the answer until Release
    Unreachable,  // fail as when the service cannot be reached; nothing changes
    Lost,         // act as the service would, but the answer is lost on its way (a timeout)
    Refuse        // the books refuse it for good (409) without acting (bookings and Player
                  // writes; other operations fail)
  };

  FakeRemoteData();
  ~FakeRemoteData() override;

  /// Sets how every later call of op is answered (all start as Answer).
  void SetMode(Op op, Mode mode);
  /// Sets how later calls of one kind are answered, named as in calls() (for instance
  /// "UpdateRow player/data/"); wins over the mode of the operation.
  void SetMode(const std::string& call, Mode mode);
  /// Answers held so far, oldest first.
  std::size_t held() const { return held_.size(); }
  /// Hands over the held answer at index (0 = oldest) in the next frame.
  void Release(std::size_t index = 0);
  /// Hands over every held answer, oldest first.
  void ReleaseAll();

  /// Ends the signed-in session on the service side (as a password change elsewhere does):
  /// later calls that need it fail, and each reports the refused session to the app.
  void RevokeSession() { revoked_ = session_.userId; }
  /// Creates an account with the rows registration makes; returns its user id.
  int32_t AddAccount(const std::string& username, const std::string& password);
  /// Puts a record into a table as the service holds it (any owner; Gamesit rows by id).
  template <class R>
  void Put(const std::string& api, const R& record) {
    PutJson(api, records::ToJson(record));
  }
  /// The stored record of a table by key (user_id, or id for Gamesit); a default record if none.
  template <class R>
  R Get(const std::string& api, int32_t key) const {
    R r;
    records::FromJson(RowJson(api, key), r);
    return r;
  }
  /// Removes a stored row.
  void Remove(const std::string& api, int32_t key);
  /// The shared-table entry as stored (the leaderboard starts with ten "empty" slots).
  records::Leaderboard& Shared(const std::string& table, int32_t owner);
  /// The last one-time code "sent" to this account's phone ("" if none).
  std::string SentCode(const std::string& username) const;
  /// An order at the shop, owned by the player whose user name is given (the service's rule).
  struct ShopOrderEntry {
    records::ShopOrder order;
    std::string owner;
    std::string claimedBy;  // "" while unclaimed
    bool used = false;      // a Player write has credited the claim: it is answered no more
  };
  /// The shop's orders by id; a test adds, pays or inspects them here.
  std::map<int32_t, ShopOrderEntry>& shopOrders() { return shopOrders_; }
  /// Shop accounts ensured so far, by user name.
  const std::vector<std::string>& shopAccounts() const { return shopAccounts_; }

  // The bank's books ------------------------------------------------------------------------------
  /// With books kept (as corvex-server does), a Player write keeps the stored money fields and
  /// only bookings move them; without (the default), a Player write stores the row as written.
  void KeepBooks(bool on) { books_ = on; }
  /// How a result's log plays out. The default is what the game reported to the current match of
  /// that seed (what replaying its log gives, the games being functions of setup and log), else
  /// (its match gone, as for a result sent at a later sign-in) a loss with score 0; a log of
  /// another match is refused either way. A test may set the outcome instead (a win's prize comes
  /// from the ticket when left 0).
  using Verdict =
      std::function<records::MatchOutcome(const records::MatchTicket&, const std::string& log)>;
  void SetVerdict(Verdict verdict) { verdict_ = std::move(verdict); }
  /// A ticket as issued, with what it was asked for.
  struct IssuedTicket {
    records::TicketRequest request;
    records::MatchTicket ticket;
    int32_t user = 0;
    std::string resultKey;  // "" until a result is booked
    std::string log;        // the log of the booked result
    records::MatchOutcome outcome;
    bool expired = false;  // a test lets it lapse: a result is refused, the stake stays lost
  };
  /// The tickets issued so far, by match id.
  std::map<int64_t, IssuedTicket>& tickets() { return tickets_; }
  /// The seed the next ticket draws (each ticket adds one).
  void SetNextSeed(uint64_t seed) { nextSeed_ = seed; }
  /// The sector the next spin draws (its prize is the wheel's table's); the day is the fake's
  /// "today".
  void SetSpin(int32_t sector) { spin_.sector = sector; }
  void SetSpinDay(const std::string& day) { spinDay_ = day; }
  /// Payout requests opened, in order.
  const std::vector<records::PayoutRequest>& payouts() const { return payouts_; }
  /// The outcome each result sent claimed (true: a win), in order.
  const std::vector<bool>& claims() const { return claims_; }
  /// How many bookings (of any kind) have been booked, repeats under a known key not counted.
  int bookings() const { return bookings_; }

  /// Every call made, in order, e.g. "Login", "ReadRows player/data/".
  const std::vector<std::string>& calls() const { return calls_; }

  void Login(const std::string& username, const std::string& password, Done done) override;
  void Register(const std::string& username, const std::string& password, Done done) override;
  void Logout() override;
  void ChangePassword(const std::string& username, const std::string& oldPassword,
                      const std::string& newPassword, PasswordDone done) override;
  void GenerateOneTimeCode(
      const std::string& username,
      std::function<void(bool success, const std::string& code)> done) override;
  void ChangePasswordWithCode(const std::string& username, const std::string& code,
                              const std::string& newPassword, PasswordDone done) override;
  void ReadRowsJson(const std::string& api, const std::string& filter,
                    std::function<void(std::vector<std::string>)> done) override;
  void ReadOneRowJson(const std::string& api, const std::string& filter,
                      std::function<void(bool, const std::string&)> done) override;
  void UpdateRowJson(const std::string& api, const std::string& record, Done done) override;
  void ReadShared(const std::string& table, int32_t owner,
                  std::function<void(bool, const records::Leaderboard&)> done) override;
  void WriteShared(const std::string& table, int32_t owner, const records::Leaderboard& row,
                   Done done) override;
  void ReadShopOrder(int32_t orderId, bool claim,
                     std::function<void(ShopAnswer, const records::ShopOrder&)> done) override;
  void CompleteShopOrder(int32_t orderId, ShopDone done) override;
  void EnsureShopAccount(ShopDone done) override;
  void RequestTicket(const records::TicketRequest& request,
                     Booked<records::MatchTicket> done) override;
  void SendResult(int64_t match, const std::string& ticket, const std::string& key,
                  const std::string& log, bool claimedWin,
                  Booked<records::MatchOutcome> done) override;
  void Spin(const std::string& key, Booked<records::SpinOutcome> done) override;
  void Reward(const std::string& key, const std::string& kind, const std::string& game,
              Booked<records::RewardOutcome> done) override;
  void RequestPayout(const std::string& key, const records::PayoutRequest& request,
                     Booked<records::PayoutOutcome> done) override;
  void WritePlayer(const records::Player& row, Booked<records::MoneyFields> done) override;

 private:
  struct Account {
    int32_t id;
    std::string password;
    std::string code;
  };
  /// Runs the operation unless its mode says otherwise, then delivers (or holds) the answer.
  /// `act` changes state and returns the answer to deliver; `refusal` is the answer of Fail/Empty.
  void Handle(Op op, const std::string& call, std::function<std::function<void()>()> act,
              std::function<void()> refusal, std::function<void()> refused = {});
  /// Hands the answer over in a later frame, reporting first how the service answered.
  void Deliver(std::function<void()> answer, bool reached = true, bool sessionRefused = false);
  void PutJson(const std::string& api, const std::string& text);
  /// As the service's books: a Player write that raises totalGbuy by `bought` uses up the
  /// signed-in player's unused claims that the rise covers.
  void UseClaims(int32_t bought);
  std::string RowJson(const std::string& api, int32_t key) const;
  /// A booking under an idempotency key: the first call runs book (which answers the outcome,
  /// or nothing for a refusal) and keeps its answer; a repeat of the key gets the same answer.
  template <class T>
  void Booking(Op op, const std::string& call, const std::string& key,
               std::function<std::optional<T>()> book, Booked<T> done);
  /// The signed-in player's stored row and its money fields.
  records::Player StoredPlayer() const;
  void StorePlayer(const records::Player& row);
  std::vector<std::string> Query(const std::string& api, const std::string& filter) const;

  std::map<Op, Mode> modes_;
  std::map<std::string, Mode> callModes_;
  std::vector<std::function<void()>> held_;
  std::map<std::string, Account> accounts_;
  std::map<std::string, std::map<int32_t, std::string>> rows_;  // api -> key -> record text
  std::map<std::pair<std::string, int32_t>, records::Leaderboard> shared_;
  std::map<int32_t, ShopOrderEntry> shopOrders_;
  std::vector<std::string> shopAccounts_;
  std::vector<std::string> calls_;
  bool books_ = false;
  Verdict verdict_;
  std::map<int64_t, IssuedTicket> tickets_;
  std::map<std::string, std::function<void()>> booked_;  // key -> the answer to hand again
  std::map<std::string, std::shared_ptr<void>> bookedOutcomes_;
  uint64_t nextSeed_ = 1;
  int64_t nextMatch_ = 1;
  records::SpinOutcome spin_{5, 0, 0, "", {}};
  std::string spinDay_ = platform::LocalClock::TodayText();
  std::vector<records::PayoutRequest> payouts_;
  std::map<std::pair<int32_t, std::string>, int32_t> rewardsToday_;
  std::map<int32_t, int32_t> adsUnused_;  // advertisement rewards not yet used by a kingad ticket
  int bookings_ = 0;
  std::vector<bool> claims_;
  int32_t revoked_ = 0;  // user id whose session the service no longer knows
  int32_t nextUserId_ = 1;
  int32_t nextRowId_ = 1;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace testing_support
