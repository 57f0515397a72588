// The browser build's booking keys, from the browser's secure random source (libsodium reads
// crypto.getRandomValues).
#include "platform/BookingKey.h"

#include <sodium.h>

namespace platform {

std::string NewBookingKey() {
  unsigned char bytes[16];
  randombytes_buf(bytes, sizeof bytes);
  char hex[2 * sizeof bytes + 1];
  sodium_bin2hex(hex, sizeof hex, bytes, sizeof bytes);
  return hex;
}

}  // namespace platform
