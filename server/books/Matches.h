#pragma once
// Match tickets and their results. A ticket takes the match's price (the stake, a diamond, the
// king's gold or the day's advertisements) in one booking with its ledger entries, works out the
// difficulty flags from what the server stores, draws the seed, and answers a secret that alone
// authorises the result: a result stays payable after the player signed in elsewhere. A result
// is replayed by the MatchVerifier and pays only a replayed win; the ticket, the log's hash, the
// outcome and the prize are kept, and the same result sent again gets the same answer. A ticket
// is used once; one without a result by its expiry is a loss, booked when the server next looks
// at the player's tickets (their next ticket, or an operator's view).

#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

#include "MatchSettings.h"
#include "MatchVerifier.h"
#include "server/storage/Storage.h"

namespace server {

class Matches {
 public:
  /// A result's game time may run this much longer than the wall time since its ticket.
  static constexpr int64_t kGameTimeMarginSeconds = 10;

  Matches(Storage& storage, MatchVerifier& verifier, MatchSettings settings)
      : storage_(storage), verifier_(verifier), settings_(settings) {}

  /// {"key","game","mode","stake"} -> the ticket answer (records/ApiRoutes.h kMatches). A repeat
  /// of the key answers the same match with a further secret that opens it. HttpError(409) for a
  /// price the player cannot pay, 400 for a game, mode or stake that does not exist.
  nlohmann::json Ticket(int64_t userId, const nlohmann::json& request);
  /// {"key","log": base64, "claimed"?: "win"|"loss"} for match `matchId`, opened by `ticket` ->
  /// {"outcome","score","prize","player"}. HttpError(401) without a ticket, 409 for a ticket that
  /// does not open this match, is used by another result, has expired, or whose log the
  /// verifier refuses or that plays longer than the time since the ticket (a repeat of that
  /// result is refused alike); 400 for a log that is not base64.
  nlohmann::json Result(int64_t matchId, std::string_view ticket, const nlohmann::json& request);
  /// Books as losses the open tickets past their expiry (of one account, or of all for 0).
  static void SettleExpired(Db& db, int64_t userId);

 private:
  Storage& storage_;
  MatchVerifier& verifier_;
  const MatchSettings settings_;
};

}  // namespace server
