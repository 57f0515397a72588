// The browser build's HMAC-SHA256, through libsodium.
#include "platform/Hmac.h"

#include <sodium.h>

namespace platform::Hmac {

// The init, update, final form is used because it takes a key of any length, while libsodium's
// one-call form expects exactly 32 bytes.
std::string Sha256Hex(std::string_view key, std::string_view message) {
  crypto_auth_hmacsha256_state state;
  crypto_auth_hmacsha256_init(&state, reinterpret_cast<const unsigned char*>(key.data()),
                              key.size());
  crypto_auth_hmacsha256_update(&state, reinterpret_cast<const unsigned char*>(message.data()),
                                message.size());
  unsigned char mac[crypto_auth_hmacsha256_BYTES];
  crypto_auth_hmacsha256_final(&state, mac);
  // 32 MAC bytes give 64 lowercase digits plus the NUL.
  char hex[2 * sizeof mac + 1];
  sodium_bin2hex(hex, sizeof hex, mac, sizeof mac);
  return hex;
}

}  // namespace platform::Hmac
