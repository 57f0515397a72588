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

// The direction class of the first code point that has one: 1 right to left, -1 left to right,
// 0 when there is none.
int FirstStrong(const std::string& s) {
  int32_t i = 0;
  const int32_t n = static_cast<int32_t>(s.size());
  while (i < n) {
    UChar32 c;
    U8_NEXT(reinterpret_cast<const uint8_t*>(s.data()), i, n, c);
    if (c < 0) continue;
    switch (u_charDirection(c)) {
      case U_RIGHT_TO_LEFT:
      case U_RIGHT_TO_LEFT_ARABIC:
        return 1;
      case U_LEFT_TO_RIGHT:
        return -1;
      default:
        break;
    }
  }
  return 0;
}

bool HasRightToLeft(const std::string& s) {
  int32_t i = 0;
  const int32_t n = static_cast<int32_t>(s.size());
  while (i < n) {
    UChar32 c;
    U8_NEXT(reinterpret_cast<const uint8_t*>(s.data()), i, n, c);
    if (c < 0) continue;
    UCharDirection d = u_charDirection(c);
    if (d == U_RIGHT_TO_LEFT || d == U_RIGHT_TO_LEFT_ARABIC) return true;
  }
  return false;
}

}  // namespace

bool DisplayText::IsRightToLeft(const std::string& utf8) { return FirstStrong(utf8) > 0; }

std::string DisplayText::ForDisplay(const std::string& utf8) {
  if (!HasRightToLeft(utf8)) return utf8;
  icu::UnicodeString logical = icu::UnicodeString::fromUTF8(utf8);
  UErrorCode err = U_ZERO_ERROR;
  const int32_t len = logical.length();
  std::vector<UChar> shaped(static_cast<std::size_t>(len) * 2 + 1);
  int32_t shapedLen = u_shapeArabic(logical.getBuffer(), len, shaped.data(), static_cast<int32_t>(shaped.size()),
                                    U_SHAPE_LETTERS_SHAPE | U_SHAPE_TEXT_DIRECTION_LOGICAL, &err);
  if (U_FAILURE(err)) return utf8;
  std::unique_ptr<UBiDi, void (*)(UBiDi*)> bidi(ubidi_open(), ubidi_close);
  ubidi_setPara(bidi.get(), shaped.data(), shapedLen, UBIDI_DEFAULT_LTR, nullptr, &err);
  std::vector<UChar> visual(static_cast<std::size_t>(shapedLen) + 1);
  int32_t visualLen = ubidi_writeReordered(bidi.get(), visual.data(), static_cast<int32_t>(visual.size()),
                                           UBIDI_DO_MIRRORING | UBIDI_REMOVE_BIDI_CONTROLS, &err);
  if (U_FAILURE(err)) return utf8;
  std::string out;
  icu::UnicodeString(visual.data(), visualLen).toUTF8String(out);
  return out;
}

std::string DisplayText::Mask(const std::string& utf8) {
  std::string out;
  int32_t i = 0;
  const int32_t n = static_cast<int32_t>(utf8.size());
  while (i < n) {
    UChar32 c;
    U8_NEXT(reinterpret_cast<const uint8_t*>(utf8.data()), i, n, c);
    out += "\u2022";
  }
  return out;
}

}  // namespace shell
