#pragma once
// HMAC-SHA256 (RFC 2104) through OpenSSL.

#include <string>
#include <string_view>

namespace platform::Hmac {
/// The HMAC-SHA256 of the message's bytes keyed with the key's bytes, as 64 lowercase
/// hexadecimal digits.
std::string Sha256Hex(std::string_view key, std::string_view message);
}  // namespace platform::Hmac
