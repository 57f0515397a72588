#pragma once
// Idempotency keys for the bank's bookings: one per booking, kept with it until it is answered.

#include <string>

namespace platform {

/// A fresh key: 32 lowercase hexadecimal digits from the system's secure random source, never
/// from the run's seedable generator (two runs with one seed must not share keys).
std::string NewBookingKey();

}  // namespace platform
