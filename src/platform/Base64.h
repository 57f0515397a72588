#pragma once
// Standard Base64 (RFC 4648 alphabet, with "=" padding).

#include <optional>
#include <string>
#include <string_view>

namespace platform::Base64 {
/// The Base64 text of the bytes, padded to a multiple of four characters.
std::string Encode(std::string_view bytes);
/// The bytes of a padded Base64 text; nothing when the text is not exactly that (wrong length,
/// a character outside the alphabet, misplaced padding, whitespace).
std::optional<std::string> Decode(std::string_view text);
}  // namespace platform::Base64
