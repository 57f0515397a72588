#pragma once
// The bookings of the app besides matches and shop claims: the daily spin, advertisement rewards
// and free games, and payout requests. Each takes the request's idempotency "key" (a repeat
// answers the first outcome and books nothing again) and answers the stored money fields as
// "player"; a refusal is HttpError(409), final.

#include <cstdint>
#include <nlohmann/json.hpp>

#include "BankSettings.h"
#include "server/storage/Storage.h"

namespace server {

class Bank {
 public:
  Bank(Storage& storage, BankSettings settings) : storage_(storage), settings_(settings) {}

  /// {"key", "device"?} -> {"sector","gold","diamond","day","player"}: the server draws the
  /// wheel's sector and books its prize, once per server day; the spin record (dmodel) becomes
  /// "DEVICE/SECTOR/1/TIME". 409 when today's spin is used.
  nlohmann::json Spin(int64_t userId, const nlohmann::json& request);
  /// {"key","kind": "ad"|"free","game"} -> {"player","left"}: one advertisement watched (it
  /// opens the next kingad ticket) or one free game, within the day's cap; 409 over it.
  nlohmann::json Reward(int64_t userId, const nlohmann::json& request);
  /// {"key","gold","card","name","phone"} -> {"player","withdraw"}: takes the gold off and opens
  /// the payout request in one booking. 409 while a request is open, for more gold than the
  /// player has, or for none.
  nlohmann::json Payout(int64_t userId, const nlohmann::json& request);

 private:
  Storage& storage_;
  const BankSettings settings_;
};

}  // namespace server
