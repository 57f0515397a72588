#pragma once
// What the server's bookings answer (see ApiRoutes.h): the stored money fields of the player,
// and each booking's own outcome. The app shows these values; it never works a balance out itself.

#include <cstdint>
#include <string>

#include "records/Player.h"
#include "records/Withdraw.h"

namespace records {

/// The money fields of the Player row as the server stores them.
struct MoneyFields {
  int32_t gold = 0;
  int32_t diamond = 0;
  int32_t totalGbuy = 0;
  int32_t totalMget = 0;
  int32_t totalDget = 0;
  int32_t totalGwin = 0;
  int32_t totalGloos = 0;
  std::string dmodel;  // the spin record when the player has spun

  /// The money fields of a Player row.
  static MoneyFields Of(const Player& row);
  /// Puts these values into a Player row, leaving its other fields as they are.
  void Into(Player& row) const;
};

/// How a booking was answered.
enum class BookingAnswer {
  Done,     // booked (or booked before under the same key): the outcome is there
  Refused,  // the books refused it for good (409): drop it, never resend it
  Failed    // no answer, or one that cannot be read: resend it with the same key
};

/// What the app asks a ticket for; `key` is the booking's idempotency key.
struct TicketRequest {
  std::string key;
  std::string game;  // "dunk", "king", "tower", "stack"
  std::string mode;  // "staked", "diamond", "king", "kingad", "free"
  int32_t stake = 0;
  /// The version of the game code that will play the match (replay::kBuildVersion).
  uint32_t version = 0;
};

/// A match ticket: the match id, the secret that authorises its result, the seed and flags the
/// server drew, the game version it expects and when the ticket lapses.
struct MatchTicket {
  int64_t match = 0;
  std::string ticket;
  uint64_t seed = 0;
  bool hardsit = false;
  bool veteran = false;
  uint32_t version = 0;
  int64_t expires = 0;
  MoneyFields player;
};

/// A verified result.
struct MatchOutcome {
  bool win = false;
  int32_t score = 0;
  int32_t prize = 0;
  MoneyFields player;
};

/// The daily spin the server drew and booked.
struct SpinOutcome {
  int32_t sector = 0;
  int32_t gold = 0;
  int32_t diamond = 0;
  std::string day;  // "yyyy-MM-dd"
  MoneyFields player;
};

/// An advertisement reward or a free game.
struct RewardOutcome {
  int32_t left = 0;  // what today's cap still allows
  MoneyFields player;
};

/// A payout the player asks for: the gold to take off and where the money goes.
struct PayoutRequest {
  int32_t gold = 0;
  std::string card;
  std::string name;
  std::string phone;
};

/// A payout request the server opened, with the gold taken off.
struct PayoutOutcome {
  Withdraw withdraw;
  MoneyFields player;
};

}  // namespace records
