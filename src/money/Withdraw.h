#pragma once
// The payout screen: turns gold into a payout request to a bank card. It offers the gold held,
// checks the card and phone numbers, checks the gold against the server, and asks the server for
// the payout, which takes the gold off and opens the request (wd_condition 1) in one booking.
// One request can be open at a time; the payer closes it outside the app.
//
// Guarded steps: Readcaronserver (session check, then GoreadW reads the row) under the retry
// flag withdrawreadf; Updatecardonserver (the payout booking) under withdrawupdatef. The request
// is kept with its key (UnsentPayout.h) until the server has answered it: a re-run, a later
// press, the screen opening or a sign-in after a restart sends that request again, and the gold
// is taken off once.

#include <cstdint>
#include <string>

#include "engine/Component.h"
#include "records/Withdraw.h"

namespace engine {
class Text;
class InputField;
}  // namespace engine

namespace money {

class Withdraw : public engine::Component {
 public:
  /// The first Withdraw that woke while none was live.
  static inline Withdraw* instance = nullptr;
  /// One gold is this many money units on the money screens.
  static constexpr int32_t kMoneyPerGold = 1000;

  /// The amount's field: it shows coint, and what a player types there (digits of any script)
  /// becomes coint, from 0 up to the hub's gold.
  engine::InputField* cointext = nullptr;
  int32_t coint = 0;  // the gold asked for
  int32_t cash = 0;   // its money value
  engine::Text* cashtext = nullptr;
  engine::InputField* cardno = nullptr;
  engine::InputField* cardname = nullptr;
  engine::InputField* phoneno = nullptr;
  int32_t onprogress = 1;  // the row's wd_condition as last read; 1 until the row has been read
  int32_t lastpaid = 0;    // the row's value as last read
  int32_t totalpaid = 0;   // the row's total as last read
  engine::GameObject* paidtext = nullptr;     // a request is in progress
  engine::GameObject* prepaidtext = nullptr;  // loading, or a request is being written
  engine::GameObject* minamounttxt = nullptr;
  engine::Text* farsitest = nullptr;  // the card holder's name, for right-to-left display
  engine::GameObject* cardnoerror = nullptr;
  engine::GameObject* phonenoerror = nullptr;

  void Awake() override;
  /// Refreshes the hub, offers all its gold and reads the request row.
  void OnEnable() override;
  /// The name's display copy, the minimum-amount hint and the two amounts.
  void Update() override;
  void OnDestroy() override;

  /// The plus and minus buttons: one gold up (to the hub's gold) or down (to 0).
  void increasestartcoins();
  void deacrementstartcoins();
  /// A typed amount: its digits' value, held within 0 and the hub's gold, becomes coint.
  void AmountTyped(const std::string& text);
  /// The request button: nothing while coint is 0 or a request is open; else the checks.
  void withdraw();
  /// Exactly 16 decimal digits (of any script); shows cardnoerror otherwise.
  bool Cardcheck();
  /// Exactly 11 decimal digits (of any script); shows phonenoerror otherwise.
  bool PhonenoCheck();
  /// Reads the gold on the server and, when it covers coint, keeps the request and sends it.
  void Goldread();
  /// Sends the kept request as the payout booking; the balances become the server's answer, and
  /// a refusal drops it with a notice. Nothing without one.
  void Updatecardonserver();
  void Readcaronserver();
  void GoreadW();
  /// Shows paidtext while a request is in progress; ends the loading state.
  void Checkonprogress();

 private:
  /// The request for coint gold, after the row's last read values.
  records::Withdraw RequestRow() const;
  /// The server holds the request: reads the row again.
  void RequestTaken();
};

}  // namespace money
