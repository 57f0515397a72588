#pragma once
// Unicode text questions answered by ICU, on UTF-8 texts.

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace platform::UnicodeText {
/// True when the bytes are well-formed UTF-8.
bool IsValidUtf8(std::string_view bytes);
/// Length of the text in UTF-16 code units (a character outside the Basic Multilingual Plane counts
/// two); ill-formed bytes count one unit each.
std::size_t Utf16Length(std::string_view utf8);
/// True when the whole text matches the ICU regular expression (\d is any Unicode decimal digit,
/// category Nd). False for ill-formed UTF-8 or a pattern that does not compile.
bool FullMatch(std::string_view utf8, std::string_view pattern);
/// The number the text's decimal digits (of any script) spell, read in order with every other
/// character skipped; at most cap, and 0 without digits.
int64_t DigitsValue(std::string_view utf8, int64_t cap);
}  // namespace platform::UnicodeText
