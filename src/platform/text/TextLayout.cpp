#include "platform/text/TextLayout.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_TRUETYPE_TABLES_H
#include <hb-ft.h>
#include <hb.h>
#include <unicode/ubidi.h>
#include <unicode/uchar.h>
#include <unicode/unistr.h>
#include <unicode/utf16.h>

#include <algorithm>
#include <cmath>

namespace platform {

struct TextLayout::Face {
  FT_Face ft = nullptr;
  hb_font_t* hb = nullptr;
  ~Face() {
    if (hb) hb_font_destroy(hb);
    if (ft) FT_Done_Face(ft);
  }
};

namespace {

FT_Library Lib(void* p) {
  return static_cast<FT_Library>(p);
}

// UTF-16 text with, for every UTF-16 index (and one past the end), its UTF-8 byte offset.
struct Utf16Text {
  std::u16string text;
  std::vector<std::size_t> utf8Offsets;
};

Utf16Text ToUtf16(const std::string& utf8) {
  Utf16Text out;
  icu::UnicodeString u = icu::UnicodeString::fromUTF8(utf8);
  out.text.assign(reinterpret_cast<const char16_t*>(u.getBuffer()),
                  static_cast<std::size_t>(u.length()));
  std::size_t byte = 0;
  for (std::size_t i = 0; i < out.text.size(); ++i) {
    out.utf8Offsets.push_back(byte);
    char16_t c = out.text[i];
    if (U16_IS_LEAD(c)) {
      out.utf8Offsets.push_back(byte);
      ++i;
      byte += 4;
    } else {
      byte += c < 0x80 ? 1 : c < 0x800 ? 2 : 3;
    }
  }
  out.utf8Offsets.push_back(byte);
  return out;
}

char32_t At(const std::u16string& s, std::size_t i) {
  char16_t c = s[i];
  if (U16_IS_LEAD(c) && i + 1 < s.size() && U16_IS_TRAIL(s[i + 1]))
    return static_cast<char32_t>(U16_GET_SUPPLEMENTARY(c, s[i + 1]));
  return c;
}

bool Neutral(char32_t c) {
  switch (u_charDirection(static_cast<UChar32>(c))) {
    case U_WHITE_SPACE_NEUTRAL:
    case U_OTHER_NEUTRAL:
    case U_COMMON_NUMBER_SEPARATOR:
    case U_EUROPEAN_NUMBER_SEPARATOR:
    case U_EUROPEAN_NUMBER_TERMINATOR:
    case U_SEGMENT_SEPARATOR:
    case U_BOUNDARY_NEUTRAL:
      return true;
    default:
      return false;
  }
}

}  // namespace

TextLayout::TextLayout(const std::vector<std::string>& fontFiles) {
  FT_Library lib = nullptr;
  if (FT_Init_FreeType(&lib) != 0) return;
  library_ = lib;
  for (const std::string& path : fontFiles) {
    FT_Face face = nullptr;
    if (path.empty() || FT_New_Face(lib, path.c_str(), 0, &face) != 0) continue;
    paths_.push_back(path);
    coverage_.push_back(face);
  }
}

TextLayout::~TextLayout() {
  faces_.clear();
  for (void* f : coverage_) FT_Done_Face(static_cast<FT_Face>(f));
  if (library_) FT_Done_FreeType(Lib(library_));
}

TextLayout::Face* TextLayout::FaceAt(int font, int pixelSize) {
  auto& slot = faces_[{font, pixelSize}];
  if (slot) return slot.get();
  auto face = std::make_unique<Face>();
  if (FT_New_Face(Lib(library_), paths_[static_cast<std::size_t>(font)].c_str(), 0, &face->ft) != 0)
    return nullptr;
  FT_Set_Pixel_Sizes(face->ft, 0, static_cast<FT_UInt>(pixelSize));
  face->hb = hb_ft_font_create_referenced(face->ft);
  slot = std::move(face);
  return slot.get();
}

int TextLayout::FontFor(char32_t c, int preferred) {
  auto has = [&](int f) {
    return FT_Get_Char_Index(static_cast<FT_Face>(coverage_[static_cast<std::size_t>(f)]), c) != 0;
  };
  if (preferred >= 0 && Neutral(c) && has(preferred)) return preferred;
  for (int f = 0; f < static_cast<int>(coverage_.size()); ++f)
    if (has(f)) return f;
  return preferred >= 0 ? preferred : 0;
}

TextLine TextLayout::ShapeLine(const std::u16string& text, std::size_t begin, std::size_t end,
                               const std::vector<std::size_t>& utf8Offsets, int pixelSize,
                               TextDirection direction) {
  TextLine line;
  line.begin = utf8Offsets[begin];
  line.end = utf8Offsets[end];
  if (begin >= end || coverage_.empty()) return line;

  // Visual runs: (start, length, right to left), left to right on the line.
  struct Run {
    std::size_t start, length;
    bool rtl;
  };
  std::vector<Run> runs;
  if (direction == TextDirection::StoredReversed) {
    runs.push_back({begin, end - begin, false});
  } else {
    UErrorCode err = U_ZERO_ERROR;
    std::unique_ptr<UBiDi, void (*)(UBiDi*)> bidi(ubidi_open(), ubidi_close);
    const UBiDiLevel level = direction == TextDirection::RightToLeft ? 1 : 0;
    ubidi_setPara(bidi.get(), reinterpret_cast<const UChar*>(text.data() + begin),
                  static_cast<int32_t>(end - begin), level, nullptr, &err);
    const int32_t count = U_SUCCESS(err) ? ubidi_countRuns(bidi.get(), &err) : 0;
    for (int32_t i = 0; i < count && U_SUCCESS(err); ++i) {
      int32_t start = 0, length = 0;
      UBiDiDirection d = ubidi_getVisualRun(bidi.get(), i, &start, &length);
      runs.push_back({begin + static_cast<std::size_t>(start), static_cast<std::size_t>(length),
                      d == UBIDI_RTL});
    }
    if (U_FAILURE(err)) runs = {{begin, end - begin, false}};
  }

  hb_buffer_t* buffer = hb_buffer_create();
  float pen = 0;
  for (const Run& run : runs) {
    // Split the run where the covering font changes, in logical order.
    struct Piece {
      std::size_t start, length;
      int font;
    };
    std::vector<Piece> pieces;
    int font = -1;
    for (std::size_t i = run.start; i < run.start + run.length;) {
      char32_t c = At(text, i);
      std::size_t n = c > 0xFFFF ? 2 : 1;
      if (font < 0 && Neutral(c)) {  // a run that opens with spaces takes its first letter's font
        for (std::size_t j = i; j < run.start + run.length && font < 0; ++j)
          if (!Neutral(At(text, j))) font = FontFor(At(text, j), -1);
      }
      int f = FontFor(c, font);
      if (pieces.empty() || f != pieces.back().font)
        pieces.push_back({i, n, f});
      else
        pieces.back().length += n;
      font = f;
      i += n;
    }
    if (run.rtl) std::reverse(pieces.begin(), pieces.end());
    for (const Piece& p : pieces) {
      Face* face = FaceAt(p.font, pixelSize);
      if (!face) continue;
      hb_buffer_clear_contents(buffer);
      hb_buffer_add_utf16(buffer, reinterpret_cast<const uint16_t*>(text.data()),
                          static_cast<int>(text.size()), static_cast<unsigned>(p.start),
                          static_cast<int>(p.length));
      hb_buffer_set_direction(buffer, run.rtl ? HB_DIRECTION_RTL : HB_DIRECTION_LTR);
      hb_buffer_guess_segment_properties(buffer);
      hb_shape(face->hb, buffer, nullptr, 0);
      unsigned count = 0;
      hb_glyph_info_t* info = hb_buffer_get_glyph_infos(buffer, &count);
      hb_glyph_position_t* pos = hb_buffer_get_glyph_positions(buffer, &count);
      for (unsigned g = 0; g < count; ++g) {
        PlacedGlyph placed;
        placed.font = p.font;
        placed.glyph = info[g].codepoint;
        placed.x = pen + static_cast<float>(pos[g].x_offset) / 64;
        placed.y = static_cast<float>(pos[g].y_offset) / 64;
        placed.cluster = static_cast<std::uint32_t>(utf8Offsets[info[g].cluster]);
        line.glyphs.push_back(placed);
        pen += static_cast<float>(pos[g].x_advance) / 64;
      }
    }
  }
  hb_buffer_destroy(buffer);
  line.width = pen;
  return line;
}

TextBlock TextLayout::Layout(const std::string& utf8, int pixelSize, float wrapWidth,
                             TextDirection direction) {
  TextBlock block;
  block.pixelSize = pixelSize = std::max(1, pixelSize);
  const bool reversed = direction == TextDirection::StoredReversed;
  Utf16Text t = ToUtf16(reversed ? Reversed(utf8) : utf8);
  if (direction == TextDirection::Auto)
    direction = StartsRightToLeft(utf8) ? TextDirection::RightToLeft : TextDirection::LeftToRight;
  block.rightToLeft = direction == TextDirection::RightToLeft;

  const std::u16string& s = t.text;
  std::size_t paragraph = 0;
  while (paragraph <= s.size()) {
    std::size_t stop = s.find(u'\n', paragraph);
    if (stop == std::u16string::npos) stop = s.size();
    std::size_t start = paragraph;
    // Greedy breaking at spaces; every candidate line is shaped whole, so joining and kerning
    // across words count in its width.
    while (true) {
      std::size_t fit = stop;
      if (wrapWidth > 0 &&
          ShapeLine(s, start, stop, t.utf8Offsets, pixelSize, direction).width > wrapWidth) {
        fit = std::u16string::npos;
        for (std::size_t sp = s.find(u' ', start); sp < stop; sp = s.find(u' ', sp + 1)) {
          if (sp == start) continue;
          if (ShapeLine(s, start, sp, t.utf8Offsets, pixelSize, direction).width > wrapWidth) {
            if (fit == std::u16string::npos) fit = sp;  // a first word wider than the line
            break;
          }
          fit = sp;
        }
        if (fit == std::u16string::npos) fit = stop;
      }
      block.lines.push_back(ShapeLine(s, start, fit, t.utf8Offsets, pixelSize, direction));
      if (fit >= stop) break;
      start = fit + 1;
    }
    paragraph = stop + 1;
  }
  // Line metrics: the main font's typographic ascent and descent, grown to the ink of the
  // glyphs drawn (the Arabic font's own line box is far taller than its letters need).
  float descent = 0;
  if (!coverage_.empty()) {
    FT_Face main = static_cast<FT_Face>(coverage_[0]);
    const auto* os2 = static_cast<const TT_OS2*>(FT_Get_Sfnt_Table(main, FT_SFNT_OS2));
    const bool typo = os2 && os2->sTypoAscender > 0;
    const float em = static_cast<float>(main->units_per_EM);
    block.ascent =
        (typo ? os2->sTypoAscender : main->ascender) / em * static_cast<float>(pixelSize);
    descent = -(typo ? os2->sTypoDescender : main->descender) / em * static_cast<float>(pixelSize);
  }
  for (const TextLine& l : block.lines)
    for (const PlacedGlyph& g : l.glyphs) {
      Face* face = FaceAt(g.font, pixelSize);
      if (!face || FT_Load_Glyph(face->ft, g.glyph, FT_LOAD_DEFAULT) != 0) continue;
      const FT_Glyph_Metrics& m = face->ft->glyph->metrics;
      const float top = static_cast<float>(m.horiBearingY) / 64 + g.y;
      const float bottom = static_cast<float>(m.horiBearingY - m.height) / 64 + g.y;
      block.ascent = std::max(block.ascent, top);
      descent = std::max(descent, -bottom);
    }
  block.lineHeight = std::ceil(block.ascent + descent);
  if (block.lineHeight <= 0) block.lineHeight = block.ascent = static_cast<float>(pixelSize);
  for (const TextLine& l : block.lines) block.width = std::max(block.width, l.width);
  block.height = block.lineHeight * static_cast<float>(block.lines.size());
  return block;
}

int TextLayout::FitSize(const std::string& utf8, int maxSize, int minSize, float width,
                        float height, bool wordWrap, TextDirection direction) {
  int lo = std::max(1, std::min(minSize, maxSize)), hi = std::max(1, maxSize);
  while (lo < hi) {
    const int mid = (lo + hi + 1) / 2;
    TextBlock b = Layout(utf8, mid, wordWrap ? width : 0, direction);
    if (b.width <= width && b.height <= height)
      lo = mid;
    else
      hi = mid - 1;
  }
  return lo;
}

AlphaBitmap TextLayout::Render(const TextBlock& block, LineAlign align) {
  AlphaBitmap out;
  out.width = static_cast<int>(std::ceil(block.width));
  out.height = static_cast<int>(std::ceil(block.height));
  if (out.width <= 0 || out.height <= 0) return out;
  out.pixels.assign(static_cast<std::size_t>(out.width) * static_cast<std::size_t>(out.height), 0);
  for (std::size_t li = 0; li < block.lines.size(); ++li) {
    const TextLine& line = block.lines[li];
    const float x0 = align == LineAlign::Left     ? 0
                     : align == LineAlign::Center ? (block.width - line.width) / 2
                                                  : block.width - line.width;
    const float baseline = block.lineHeight * static_cast<float>(li) + block.ascent;
    for (const PlacedGlyph& g : line.glyphs) {
      Face* face = FaceAt(g.font, block.pixelSize);
      if (!face || FT_Load_Glyph(face->ft, g.glyph, FT_LOAD_DEFAULT) != 0 ||
          FT_Render_Glyph(face->ft->glyph, FT_RENDER_MODE_NORMAL) != 0)
        continue;
      const FT_GlyphSlot slot = face->ft->glyph;
      const FT_Bitmap& bm = slot->bitmap;
      const int left = static_cast<int>(std::lround(x0 + g.x)) + slot->bitmap_left;
      const int top = static_cast<int>(std::lround(baseline - g.y)) - slot->bitmap_top;
      for (unsigned row = 0; row < bm.rows; ++row) {
        const int y = top + static_cast<int>(row);
        if (y < 0 || y >= out.height) continue;
        for (unsigned col = 0; col < bm.width; ++col) {
          const int x = left + static_cast<int>(col);
          if (x < 0 || x >= out.width) continue;
          std::uint8_t v = bm.buffer[row * static_cast<unsigned>(bm.pitch) + col];
          std::uint8_t& px = out.pixels[static_cast<std::size_t>(y) * out.width + x];
          px = std::max(px, v);
        }
      }
    }
  }
  return out;
}

bool TextLayout::StartsRightToLeft(const std::string& utf8) {
  icu::UnicodeString u = icu::UnicodeString::fromUTF8(utf8);
  return ubidi_getBaseDirection(u.getBuffer(), u.length()) == UBIDI_RTL;
}

std::string TextLayout::PersianDigits(const std::string& utf8) {
  std::string out;
  out.reserve(utf8.size());
  for (char c : utf8) {
    if (c >= '0' && c <= '9')
      out += std::string("\xDB") + static_cast<char>(0xB0 + (c - '0'));  // U+06F0 + digit
    else
      out += c;
  }
  return out;
}

std::string TextLayout::Reversed(const std::string& utf8) {
  std::string out;
  icu::UnicodeString::fromUTF8(utf8).reverse().toUTF8String(out);
  return out;
}

}  // namespace platform
