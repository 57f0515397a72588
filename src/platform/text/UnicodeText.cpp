#include "platform/text/UnicodeText.h"

#include <unicode/regex.h>
#include <unicode/uchar.h>
#include <unicode/unistr.h>
#include <unicode/utf8.h>

namespace platform::UnicodeText {

bool IsValidUtf8(std::string_view bytes) {
  const auto* s = reinterpret_cast<const uint8_t*>(bytes.data());
  int32_t length = static_cast<int32_t>(bytes.size());
  for (int32_t i = 0; i < length;) {
    UChar32 c;
    U8_NEXT(s, i, length, c);
    if (c < 0) return false;
  }
  return true;
}

std::size_t Utf16Length(std::string_view utf8) {
  return static_cast<std::size_t>(
      icu::UnicodeString::fromUTF8(icu::StringPiece(utf8.data(), static_cast<int32_t>(utf8.size())))
          .length());
}

bool FullMatch(std::string_view utf8, std::string_view pattern) {
  if (!IsValidUtf8(utf8)) return false;
  UErrorCode status = U_ZERO_ERROR;
  icu::RegexMatcher matcher(icu::UnicodeString::fromUTF8(icu::StringPiece(
                                pattern.data(), static_cast<int32_t>(pattern.size()))),
                            0, status);
  if (U_FAILURE(status)) return false;
  icu::UnicodeString input = icu::UnicodeString::fromUTF8(
      icu::StringPiece(utf8.data(), static_cast<int32_t>(utf8.size())));
  matcher.reset(input);
  // matches() needs the whole input, unlike "$", which also matches before a final line break.
  bool ok = matcher.matches(status);
  return U_SUCCESS(status) && ok;
}

int64_t DigitsValue(std::string_view utf8, int64_t cap) {
  const auto* s = reinterpret_cast<const uint8_t*>(utf8.data());
  const int32_t length = static_cast<int32_t>(utf8.size());
  int64_t value = 0;
  for (int32_t i = 0; i < length;) {
    UChar32 c;
    U8_NEXT(s, i, length, c);
    const int32_t digit = c >= 0 && u_isdigit(c) ? u_charDigitValue(c) : -1;
    if (digit < 0) continue;
    // Past the cap the value stays there, however many digits follow.
    value = value > (cap - digit) / 10 ? cap : value * 10 + digit;
  }
  return value < cap ? value : cap;
}

}  // namespace platform::UnicodeText
