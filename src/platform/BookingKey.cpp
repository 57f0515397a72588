/*
 * Draws 16 random bytes through OpenSSL and writes each as two digits, high half first, so byte
 * 0xA7 becomes "a7".
 */
#include "platform/BookingKey.h"

#include <openssl/rand.h>

#include <array>
#include <stdexcept>

namespace platform {

std::string NewBookingKey() {
  std::array<unsigned char, 16> bytes{};
  // RAND_bytes returns 1 on success; any other result throws, so no key is built from the zeroed
  // array.
  if (RAND_bytes(bytes.data(), static_cast<int>(bytes.size())) != 1)
    throw std::runtime_error("the system's random source failed");
  static constexpr char kHex[] = "0123456789abcdef";
  std::string key;
  for (unsigned char b : bytes) {
    key += kHex[b >> 4];
    key += kHex[b & 15];
  }
  return key;
}

}  // namespace platform
