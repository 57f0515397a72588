#pragma once
// The HTTP routes of corvex-server as the app and the server both name them: each path with the
// status its success answers. A request that gets any other status failed.

#include <string>

namespace records::api {

struct Route {
  const char* path;
  int success;
};

inline constexpr Route kHealth{"/v1/health", 200};
inline constexpr Route kRegister{"/v1/accounts/register", 201};
inline constexpr Route kLogin{"/v1/accounts/login", 200};
inline constexpr Route kLogout{"/v1/accounts/logout", 204};
inline constexpr Route kChangePassword{"/v1/accounts/password", 204};
inline constexpr Route kRequestCode{"/v1/accounts/otp", 202};
inline constexpr Route kChangePasswordWithCode{"/v1/accounts/password-otp", 204};
inline constexpr Route kRowsQuery{"/v1/rows/query", 200};
inline constexpr Route kRowsOne{"/v1/rows/one", 200};
/// A whole-row write. The fields the server books (money, totals, the spin record, a payout
/// request's amounts and, while it is open, its card) keep their stored values whatever the
/// record carries; a Player write answers {"player": the stored money fields}, others {}.
inline constexpr Route kRowsUpdate{"/v1/rows", 200};
/// Shared-table entries live under kSharedPrefix + TABLE + "/" + OWNER.
inline constexpr const char* kSharedPrefix = "/v1/shared/";
inline constexpr int kSharedGetSuccess = 200;
inline constexpr int kSharedPutSuccess = 204;

inline constexpr Route kShopAccount{"/v1/shop/account", 204};
/// Shop orders live under kShopOrdersPrefix + ID; "?claim=1" claims the order, which books its
/// pack (its answer then carries "player", the stored money fields), and + "/complete" marks it
/// completed.
inline constexpr const char* kShopOrdersPrefix = "/v1/shop/orders/";
inline constexpr int kShopOrderGetSuccess = 200;
inline constexpr int kShopOrderCompleteSuccess = 204;

/// The bank's bookings. Each one is a POST whose JSON body carries "key", an idempotency key the
/// app made for that booking (kept with it until answered): a repeat with the same key answers
/// the first outcome and books nothing again. Each success answers "player", the stored money
/// fields (gold, diamond, totalGbuy, totalMget, totalDget, totalGwin, totalGloos, dmodel), which
/// the app shows. 409 is a final refusal with {"error": reason}; the app drops the booking.
///
/// A match ticket: {"key", "game": "dunk"|"king"|"tower"|"stack",
///   "mode": "staked"|"diamond"|"king"|"kingad"|"free", "stake": N (staked only)}
/// -> 201 {"match": id, "ticket": secret, "seed": "decimal u64", "hardsit", "veteran",
///         "version", "expires": unix seconds, "player"}.
/// The stake (or the diamond, or the king's 2 gold) is taken; the flags are the server's.
inline constexpr Route kMatches{"/v1/matches", 201};
/// A match's result, under kMatches.path + "/" + ID + kMatchResultSuffix: {"key", "log": base64}
/// with the header X-Corvex-Ticket: the ticket's secret (the ticket authorises it, so a result
/// stays payable after a sign-in elsewhere) -> 200 {"outcome": "win"|"loss", "score", "prize",
/// "player"}. The same log sent again gets the same answer.
inline constexpr const char* kMatchResultSuffix = "/result";
inline constexpr int kMatchResultSuccess = 200;
/// The daily spin: {"key", "device"?: the device model for the spin record} -> 201 {"sector",
/// "gold", "diamond", "day": "yyyy-MM-dd", "player"}; 409 when today's spin is used. The spin
/// record (dmodel) becomes "DEVICE/SECTOR/1/yyyy-MM-dd HH:mm:ss".
inline constexpr Route kSpins{"/v1/spins", 201};
/// An advertisement's reward or a free game: {"key", "kind": "ad"|"free", "game"} -> 201
/// {"player", "left": what today's cap still allows}; 409 over the cap.
inline constexpr Route kRewards{"/v1/rewards", 201};
/// A payout request: {"key", "gold", "card", "name", "phone"} -> 201 {"player", "withdraw": the
/// Withdraw row}; the gold is taken off and the request opened in one booking.
inline constexpr Route kPayouts{"/v1/payouts", 201};

/// The path of one match's result.
inline std::string MatchResultPath(long long matchId) {
  return std::string(kMatches.path) + "/" + std::to_string(matchId) + kMatchResultSuffix;
}

/// The path of one shared-table entry.
inline std::string SharedPath(const std::string& table, long long owner) {
  return kSharedPrefix + table + "/" + std::to_string(owner);
}

/// The path that reads (or, with `claim`, claims) one shop order.
inline std::string ShopOrderPath(long long orderId, bool claim) {
  return kShopOrdersPrefix + std::to_string(orderId) + (claim ? "?claim=1" : "");
}

/// The path that marks one shop order completed.
inline std::string ShopOrderCompletePath(long long orderId) {
  return kShopOrdersPrefix + std::to_string(orderId) + "/complete";
}

}  // namespace records::api
