#pragma once
// The payout screen: turns gold into a payout request to a bank card. It offers the gold held,
// checks the card and phone numbers, checks the gold against the server, deducts it, writes the
// Player row and only then the player's Withdraw row with the request in progress
// (wd_condition 1). One request can be open at a time; the payer closes it outside the app.
//
// Guarded steps: Readcaronserver (session check, then GoreadW reads the row) under the retry
// flag withdrawreadf; Updatecardonserver (the hub's write of the deducting record, then GoupdateW
// writes the request) under withdrawupdatef. The request is kept with the deducting record
// (UnsentPayout.h) until the server holds it: a re-run, a later press or the screen opening after
// a restart re-sends that request, and the gold is deducted once.

#include <cstdint>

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

  engine::Text* cointext = nullptr;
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
  /// The request button: nothing while coint is 0 or a request is open; else the checks.
  void withdraw();
  /// Exactly 16 decimal digits (of any script); shows cardnoerror otherwise.
  bool Cardcheck();
  /// Exactly 11 decimal digits (of any script); shows phonenoerror otherwise.
  bool PhonenoCheck();
  /// Reads the gold on the server and, when it covers coint, deducts and writes.
  void Goldread();
  /// Sends the kept request: the hub's write of its deduction, then GoupdateW; nothing without one.
  void Updatecardonserver();
  /// Writes the kept request; a failed answer is checked against the stored row before a re-run.
  void GoupdateW();
  void Readcaronserver();
  void GoreadW();
  /// Shows paidtext while a request is in progress; ends the loading state.
  void Checkonprogress();

 private:
  /// The request for coint gold, after the row's last read values.
  records::Withdraw RequestRow() const;
  /// After a refused request write: drops the kept request when the server's Player row shows
  /// that its gold was never taken off; otherwise the step fails and is run again.
  void CheckDeduction(const records::Withdraw& request);
  /// The server holds the request: forgets it and reads the row again.
  void RequestTaken();

  bool awaitingDeduction_ = false;  // waiting for the hub's write of the deduction
};

}  // namespace money
