#pragma once
// The remote-data client over corvex-server's HTTP/JSON API, through libcurl's multi interface
// pumped by the frame loop. Each request carries the application's credential headers; calls
// that need a session carry its token, which is never logged.

#include <memory>

#include "platform/net/CurlMulti.h"
#include "platform/net/PlayerRowVersion.h"
#include "platform/net/RemoteData.h"

namespace platform {

class HttpRemoteData : public RemoteData {
 public:
  /// Needs a live engine runtime (for the frame pump); nothing is sent until the first call.
  explicit HttpRemoteData(RemoteDataSettings settings);
  ~HttpRemoteData() override;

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
  std::string PlayerWriteBasis() const override;
  void BasePlayerWrite(const std::string& basis) override;

 private:
  /// Sends a request to path; done gets the answer. `what` names the call in diagnostic lines.
  void Call(const std::string& method, const std::string& path, std::string body,
            const std::string& what, std::function<void(const HttpResponse&)> done,
            std::vector<std::string> headers = {});
  /// A booking: POST of body to path, its answer read by decode when the status is success.
  template <class T, class Decoder>
  void Book(const std::string& path, std::string body, int success, const std::string& what,
            Decoder decode, Booked<T> done, std::vector<std::string> headers = {},
            const char* method = "POST");
  /// Hands a booking's answer to done: its outcome read by decode when the status is success.
  template <class T, class Decoder>
  static void Settle(const HttpResponse& res, int success, const std::string& what, Decoder decode,
                     const Booked<T>& done);
  /// Notes the version of a row a read answered (the Player row's, for its writes).
  void Seen(const std::string& api, const std::string& record, const HttpResponse& res);
  /// One try of a Player write of the app's row `mine` (a JSON text), based on the version
  /// known: a 412 merges it onto the current row and tries again while tries are left.
  void SendPlayer(std::string mine, int triesLeft, Booked<records::MoneyFields> done);

  /// Tries of one Player write that another writer's changes keep refusing as stale.
  static constexpr int kPlayerWriteTries = 4;

  RemoteDataSettings settings_;
  std::string token_;
  PlayerRowVersion playerRow_;  // the Player row's version and the base of the app's changes
  CurlMulti http_;
};

}  // namespace platform
