#pragma once
// Match results the server has not answered yet, kept in the preferences beside the kept Player
// write (UnsentWrite.h): a result is kept before it is first sent and forgotten once the server
// has booked or refused it, so a quit, a crash or a lost answer never loses a played match. Each
// keeps the idempotency key it was first sent with, so a resend books it once.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "records/Bookings.h"

namespace hub::UnsentResults {

/// The preferences key of the kept results.
inline constexpr const char* kKey = "UnsentMatchResults";

struct Kept {
  int32_t user = 0;         // the account the ticket was issued to
  int64_t match = 0;        // the ticket's match id
  std::string ticket;       // the ticket's secret, which authorises the result
  std::string key;          // the result's idempotency key
  std::string log;          // the recorded log's bytes
  bool claimedWin = false;  // the outcome the game showed
};

/// Keeps the result (replacing one of the same match) and saves the preferences before returning.
void Keep(const Kept& result);
/// Every kept result, oldest first; an unreadable list is deleted and logged.
std::vector<Kept> Load();
/// Deletes the kept result of the match and saves the preferences.
void Forget(int64_t match);

/// Sends a result under its key; forgets it once booked or refused (logging "Kept result
/// dropped: the server refused it." for a refusal), keeps it when unanswered. Then done.
void Send(const Kept& result,
          std::function<void(records::BookingAnswer, const records::MatchOutcome&)> done);
/// Sends the signed-in account's kept results one after another (results of other accounts stay
/// kept), then done(refused) with how many the server refused. Never blocks a sign-in: an
/// unanswered result stays kept for the next one.
void SendKept(std::function<void(int refused)> done);
/// SendKept, then a notice when the server refused any of them.
void SendKeptAndTell();

}  // namespace hub::UnsentResults
