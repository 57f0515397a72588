/*
 * Converts logical-order UTF-8 into what a plain left-to-right painter can draw, using ICU.
 * ForDisplay joins Arabic letters first and reorders second, because joining depends on each
 * letter's logical neighbours. Text with no right-to-left letter, or text ICU reports an error
 * for, comes back unchanged.
 */
#include "shell/desktop/DisplayText.h"

#include <unicode/ubidi.h>
#include <unicode/uchar.h>
#include <unicode/unistr.h>
#include <unicode/ushape.h>
#include <unicode/utf8.h>

#include <memory>
#include <vector>

namespace shell {
namespace {

// Calls f with each code point of UTF-8 text until f answers false.
template <class F>
void EachCodePoint(const std::string& s, F f) {
  int32_t i = 0;
  const int32_t n = static_cast<int32_t>(s.size());
  while (i < n) {
    UChar32 c;
    U8_NEXT(reinterpret_cast<const uint8_t*>(s.data()), i, n, c);
    // Ill-formed bytes give a negative value and are skipped; U8_NEXT has still moved on, so the
    // loop ends.
    if (c >= 0 && !f(c)) return;
  }
}

bool RightToLeft(UChar32 c) {
  UCharDirection d = u_charDirection(c);
  return d == U_RIGHT_TO_LEFT || d == U_RIGHT_TO_LEFT_ARABIC;
}

}  // namespace

bool DisplayText::IsRightToLeft(const std::string& utf8) {
  // Digits, spaces and punctuation decide nothing, so text made only of them answers false.
  bool rtl = false;
  EachCodePoint(utf8, [&](UChar32 c) {
    rtl = RightToLeft(c);
    return !rtl && u_charDirection(c) != U_LEFT_TO_RIGHT;  // stop at the first strong letter
  });
  return rtl;
}

std::string DisplayText::ForDisplay(const std::string& utf8) {
  bool any = false;
  EachCodePoint(utf8, [&](UChar32 c) { return !(any = RightToLeft(c)); });
  if (!any) return utf8;
  icu::UnicodeString logical = icu::UnicodeString::fromUTF8(utf8);
  UErrorCode err = U_ZERO_ERROR;
  const int32_t len = logical.length();
  std::vector<UChar> shaped(static_cast<std::size_t>(len) * 2 + 1);
  int32_t shapedLen =
      u_shapeArabic(logical.getBuffer(), len, shaped.data(), static_cast<int32_t>(shaped.size()),
                    U_SHAPE_LETTERS_SHAPE | U_SHAPE_TEXT_DIRECTION_LOGICAL, &err);
  if (U_FAILURE(err)) return utf8;
  std::unique_ptr<UBiDi, void (*)(UBiDi*)> bidi(ubidi_open(), ubidi_close);
  // The paragraph takes its direction from its first strong letter, or left to right if there is
  // none. ICU keeps a pointer to the shaped text, so that buffer must outlive this object.
  ubidi_setPara(bidi.get(), shaped.data(), shapedLen, UBIDI_DEFAULT_LTR, nullptr, &err);
  std::vector<UChar> visual(static_cast<std::size_t>(shapedLen) + 1);
  int32_t visualLen =
      ubidi_writeReordered(bidi.get(), visual.data(), static_cast<int32_t>(visual.size()),
                           UBIDI_DO_MIRRORING | UBIDI_REMOVE_BIDI_CONTROLS, &err);
  // ICU calls do nothing once err holds a failure, so this one check covers both bidi steps.
  if (U_FAILURE(err)) return utf8;
  std::string out;
  icu::UnicodeString(visual.data(), visualLen).toUTF8String(out);
  return out;
}

std::string DisplayText::Mask(const std::string& utf8) {
  std::string out;
  EachCodePoint(utf8, [&](UChar32) {
    out += "\u2022";
    return true;
  });
  return out;
}

}  // namespace shell
