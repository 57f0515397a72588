/*
 * Computes an HMAC-SHA256 with OpenSSL and writes its 32 bytes as two lowercase hex digits each,
 * high half first, so the byte 0xAF becomes "af".
 */
#include "platform/Hmac.h"

#include <openssl/evp.h>
#include <openssl/hmac.h>

namespace platform::Hmac {

std::string Sha256Hex(std::string_view key, std::string_view message) {
  unsigned char mac[EVP_MAX_MD_SIZE];
  unsigned int len = 0;
  HMAC(EVP_sha256(), key.data(), static_cast<int>(key.size()),
       reinterpret_cast<const unsigned char*>(message.data()), message.size(), mac, &len);
  static constexpr char kHex[] = "0123456789abcdef";
  std::string out;
  out.reserve(len * 2);
  for (unsigned int i = 0; i < len; ++i) {
    out += kHex[mac[i] >> 4];
    out += kHex[mac[i] & 15];
  }
  return out;
}

}  // namespace platform::Hmac
