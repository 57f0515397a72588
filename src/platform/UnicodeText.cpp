/*
 * Answers each question by walking the UTF-8 bytes in place or by converting them to a UTF-16
 * string first.
 */
#include "platform/UnicodeText.h"

#include <unicode/regex.h>
#include <unicode/unistr.h>
#include <unicode/utf8.h>

namespace platform::UnicodeText {

bool IsValidUtf8(std::string_view bytes) {
  const auto* s = reinterpret_cast<const uint8_t*>(bytes.data());
  int32_t length = static_cast<int32_t>(bytes.size());
  for (int32_t i = 0; i < length;) {
    UChar32 c;
    U8_NEXT(s, i, length, c);
    // U8_NEXT advances i itself and sets c negative for an ill-formed sequence; empty input never
    // enters the loop and counts as valid.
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
  // fromUTF8 would turn ill-formed bytes into U+FFFD, which a pattern such as "." could match, so
  // they are refused before the conversion.
  if (!IsValidUtf8(utf8)) return false;
  UErrorCode status = U_ZERO_ERROR;
  icu::RegexMatcher matcher(icu::UnicodeString::fromUTF8(icu::StringPiece(
                                pattern.data(), static_cast<int32_t>(pattern.size()))),
                            0, status);
  if (U_FAILURE(status)) return false;
  icu::UnicodeString input = icu::UnicodeString::fromUTF8(
      icu::StringPiece(utf8.data(), static_cast<int32_t>(utf8.size())));
  // The matcher refers to input without copying it, so input must stay alive until matches()
  // returns.
  matcher.reset(input);
  // matches() needs the whole input, unlike "$", which also matches before a final line break.
  bool ok = matcher.matches(status);
  return U_SUCCESS(status) && ok;
}

}  // namespace platform::UnicodeText
