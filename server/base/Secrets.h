#pragma once
// Random bearer secrets (session tokens, match tickets) and the hashes they are stored as: the
// database never holds a secret that opens anything, only its hash.

#include <sodium.h>

#include <array>
#include <string>
#include <string_view>

namespace server {

using SecretDigest = std::array<unsigned char, crypto_generichash_BYTES>;

/// A new secret: 32 random bytes as 64 lowercase hex digits.
std::string NewSecret();
/// The hash a secret is stored and looked up by.
SecretDigest HashSecret(std::string_view secret);

}  // namespace server
