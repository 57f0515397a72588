/*
 * Draws bearer secrets from libsodium's random generator and hashes them without a key, so equal
 * secrets give equal digests and can be looked up.
 */
#include "Secrets.h"

namespace server {

std::string NewSecret() {
  unsigned char raw[32];
  randombytes_buf(raw, sizeof raw);
  char hex[sizeof raw * 2 + 1];
  sodium_bin2hex(hex, sizeof hex, raw, sizeof raw);
  return hex;
}

SecretDigest HashSecret(std::string_view secret) {
  SecretDigest d;
  crypto_generichash(d.data(), d.size(), reinterpret_cast<const unsigned char*>(secret.data()),
                     secret.size(), nullptr, 0);
  return d;
}

}  // namespace server
