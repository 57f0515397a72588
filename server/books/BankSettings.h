#pragma once
// The daily caps of Bank's bookings.

namespace server {

struct BankSettings {
  int rewardsPerDay = 0;  // advertisement rewards and free games per account and day
};

}  // namespace server
