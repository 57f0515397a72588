#pragma once
// The preferences keys under which the app keeps bookings the server has not answered yet (the
// Player write, match results, a payout request, orders being claimed and completed). Clearing
// the app's data leaves them: they are the player's money on its way.

#include <array>
#include <string_view>

namespace records {

inline constexpr std::array<std::string_view, 5> kKeptBookingKeys = {
    "UnsentPlayerWrite", "UnsentMatchResults", "UnsentPayoutRequest", "PendingOrderClaims",
    "PendingOrderCompletion"};

}  // namespace records
