// The text path on mixed Persian, Latin and digit strings: the glyphs it places, left to right,
// must be HarfBuzz's own shaping of each bidi run in the visual order ICU gives.

#include <gtest/gtest.h>
#include <hb.h>
#include <unicode/ubidi.h>
#include <unicode/unistr.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "platform/text/TextLayout.h"

namespace {

using platform::TextDirection;
using platform::TextLayout;

// Checks the text layout against outside references and against its own stated rules. For mixed
// lines the expected glyphs come from shaping each hand-written segment with HarfBuzz() and
// joining the results left to right, while Placed() cuts the laid-out line down to the same font
// and glyph pairs. IcuVisualOrder() then gives a second check, on character order alone. The
// remaining tests cover pen positions, wrapping, size fitting, the static text helpers and missing
// glyphs. Fonts are known throughout by their index in this list.
const std::vector<std::string> kFonts = {
    "/usr/share/fonts/truetype/noto/NotoSans-Regular.ttf",
    "/usr/share/fonts/truetype/noto/NotoSansArabic-Regular.ttf"};
// Indexes into kFonts. The layout's glyphs are compared by the same numbers, so reordering the
// list means changing these too.
constexpr int kLatin = 0, kArabic = 1;
constexpr int kSize = 40;

// A piece of the line as it should appear, left to right: its logical text, direction, font.
struct Segment {
  std::string text;
  // Not implied by the font: a run of Persian digits uses the Arabic font but reads left to right.
  bool rtl;
  int font;
};

// Glyph ids are numbered separately in each font, so an id identifies a glyph only together with
// its font.
struct Glyph {
  int font;
  std::uint32_t id;
  bool operator==(const Glyph&) const = default;
};

// Lets a failed vector comparison print pairs such as 1:57 instead of raw bytes.
std::ostream& operator<<(std::ostream& os, const Glyph& g) {
  return os << g.font << ":" << g.id;
}

// HarfBuzz's shaping of one segment on its own, with the font read straight from the file.
std::vector<Glyph> HarfBuzz(const Segment& s) {
  hb_blob_t* blob = hb_blob_create_from_file(kFonts[static_cast<std::size_t>(s.font)].c_str());
  hb_face_t* face = hb_face_create(blob, 0);
  // The font keeps its default scale, because only glyph ids are kept from the result and
  // positions are dropped.
  hb_font_t* font = hb_font_create(face);
  hb_buffer_t* buf = hb_buffer_create();
  hb_buffer_add_utf8(buf, s.text.c_str(), -1, 0, -1);
  // Set before the guess below, which fills in only what is still unset. Left to the guess, Arabic
  // letters would become right to left, which is wrong for the stored reversed case that expects
  // them shaped left to right.
  hb_buffer_set_direction(buf, s.rtl ? HB_DIRECTION_RTL : HB_DIRECTION_LTR);
  hb_buffer_guess_segment_properties(buf);
  hb_shape(font, buf, nullptr, 0);
  unsigned n = 0;
  // The array belongs to buf, so the ids must be copied out before the buffer is destroyed.
  hb_glyph_info_t* info = hb_buffer_get_glyph_infos(buf, &n);
  std::vector<Glyph> out;
  // After shaping, codepoint holds a glyph id and no longer a character. Right-to-left output is
  // already in left-to-right visual order, so segments can simply be appended.
  for (unsigned i = 0; i < n; ++i) out.push_back({s.font, info[i].codepoint});
  hb_buffer_destroy(buf);
  hb_font_destroy(font);
  hb_face_destroy(face);
  hb_blob_destroy(blob);
  return out;
}

std::vector<Glyph> Placed(const platform::TextLine& line) {
  std::vector<Glyph> out;
  for (const auto& g : line.glyphs) out.push_back({g.font, g.glyph});
  return out;
}

// UTF-8 offsets of the text's characters in the visual order ICU's bidi algorithm gives.
std::vector<std::uint32_t> IcuVisualOrder(const std::string& utf8, bool rtl) {
  icu::UnicodeString u = icu::UnicodeString::fromUTF8(utf8);
  UErrorCode err = U_ZERO_ERROR;
  std::unique_ptr<UBiDi, void (*)(UBiDi*)> bidi(ubidi_open(), ubidi_close);
  // Level 1 forces a right-to-left paragraph and 0 a left-to-right one, with no detection from the
  // text. ICU keeps a pointer to the UTF-16 buffer, so u must stay alive and unchanged while bidi
  // is used.
  ubidi_setPara(bidi.get(), u.getBuffer(), u.length(), rtl ? 1 : 0, nullptr, &err);
  std::vector<int32_t> map(static_cast<std::size_t>(u.length()));
  // Entry i of the map is the logical UTF-16 index of the character shown at visual position i.
  ubidi_getVisualMap(bidi.get(), map.data(), &err);
  EXPECT_TRUE(U_SUCCESS(err));
  std::vector<std::uint32_t> out;
  for (int32_t logical : map) {
    std::string prefix;
    // The byte length of everything before a character is its UTF-8 offset. In "سلام world" the w
    // has index 5, and four two-byte letters plus a space put it at offset 9.
    u.tempSubString(0, logical).toUTF8String(prefix);
    out.push_back(static_cast<std::uint32_t>(prefix.size()));
  }
  return out;
}

class TextLayoutTest : public ::testing::Test {
 protected:
  // A fatal failure here keeps the test body from running, so a font that did not load is not
  // mistaken for a layout error.
  void SetUp() override { ASSERT_EQ(layout_.fonts().size(), kFonts.size()); }
  TextLayout layout_{kFonts};
};

struct Case {
  const char* name;
  std::string text;
  TextDirection direction;
  bool rightToLeft;  // the paragraph direction the layout should settle on
  // Listed in visual order, so the last segment is the rightmost even when it is read first.
  std::vector<Segment> expected;
};

TEST_F(TextLayoutTest, MixedLinesAreHarfBuzzRunsInIcuVisualOrder) {
  // A space between opposite directions takes the paragraph's. In "سلام world" it therefore joins
  // the Persian segment, while in "Play 20 سکه" it stays with the Latin one. Digits do not decide
  // an Auto paragraph: "۱۲۳ سکه" is right to left because of its first letter.
  const Case cases[] = {
      {"latin", "Back", TextDirection::Auto, false, {{"Back", false, kLatin}}},
      {"persian word", "سلام", TextDirection::Auto, true, {{"سلام", true, kArabic}}},
      {"persian then latin",
       "سلام world",
       TextDirection::Auto,
       true,
       {{"world", false, kLatin}, {"سلام ", true, kArabic}}},
      {"latin, digits, persian",
       "Play 20 سکه",
       TextDirection::Auto,
       false,
       {{"Play 20 ", false, kLatin}, {"سکه", true, kArabic}}},
      {"persian then ascii digits",
       "سکه 20",
       TextDirection::Auto,
       true,
       {{"20", false, kLatin}, {"سکه ", true, kArabic}}},
      {"persian digits first",
       "۱۲۳ سکه",
       TextDirection::Auto,
       true,
       {{" سکه", true, kArabic}, {"۱۲۳", false, kArabic}}},
      {"latin with number",
       "Stake 500",
       TextDirection::Auto,
       false,
       {{"Stake 500", false, kLatin}}},
      {"two persian words",
       "تلاش دوباره",
       TextDirection::Auto,
       true,
       {{"تلاش دوباره", true, kArabic}}},
      {"latin in a right-to-left label",
       "Corvex",
       TextDirection::RightToLeft,
       true,
       {{"Corvex", false, kLatin}}},
      {"stored reversed latin",
       "kcaB",
       TextDirection::StoredReversed,
       false,
       {{"Back", false, kLatin}}},
      {"stored reversed presentation forms",
       "ﺑﺎزﮔﺸﺖ",
       TextDirection::StoredReversed,
       false,
       {{TextLayout::Reversed("ﺑﺎزﮔﺸﺖ"), false, kArabic}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    platform::TextBlock block = layout_.Layout(c.text, kSize, 0, c.direction);
    ASSERT_EQ(block.lines.size(), 1u);
    EXPECT_EQ(block.rightToLeft, c.rightToLeft);
    std::vector<Glyph> expected;
    for (const Segment& s : c.expected) {
      std::vector<Glyph> g = HarfBuzz(s);
      expected.insert(expected.end(), g.begin(), g.end());
    }
    EXPECT_EQ(Placed(block.lines[0]), expected);
    // Glyph 0 is the font's missing-glyph box. HarfBuzz() would return it too, so the comparison
    // above could pass with a letter absent.
    for (const auto& g : block.lines[0].glyphs) EXPECT_NE(g.glyph, 0u) << "a missing letter";

    // Stored reversed text is shown by reversing its characters, so "kcaB" appears as "Back",
    // whereas ICU would keep the k first.
    if (c.direction == TextDirection::StoredReversed) continue;
    // Cluster order (each cluster once) matches ICU's visual order of those characters.
    std::vector<std::uint32_t> clusters;
    for (const auto& g : block.lines[0].glyphs)
      if (clusters.empty() || clusters.back() != g.cluster) clusters.push_back(g.cluster);
    // Letters merged into one glyph, as lam and alef can be, share one cluster. The offsets of the
    // later letters start no cluster and must be dropped from ICU's list before comparing.
    std::set<std::uint32_t> starts(clusters.begin(), clusters.end());
    std::vector<std::uint32_t> icu;
    for (std::uint32_t offset : IcuVisualOrder(c.text, c.rightToLeft))
      if (starts.count(offset)) icu.push_back(offset);
    EXPECT_EQ(clusters, icu);
  }
}

TEST_F(TextLayoutTest, PenPositionsGrowLeftToRightAndMakeTheLineWidth) {
  platform::TextLine line = layout_.Layout("سلام world ۴۵", kSize).lines.at(0);
  // Below zero, so that a first glyph at x 0 passes.
  float last = -1;
  for (const auto& g : line.glyphs) {
    EXPECT_GE(g.x, last);
    last = g.x;
  }
  EXPECT_GT(line.width, last);
  EXPECT_TRUE(layout_.Layout("", kSize).lines.at(0).glyphs.empty());
}

TEST_F(TextLayoutTest, WrappingBreaksAtSpacesInLogicalOrderAndKeepsLongWordsWhole) {
  const std::string text = "تلاش دوباره برای ورود";
  const float oneLine = layout_.Layout(text, kSize).width;
  // At 60 percent of the measured one-line width the text cannot fit on one line, whatever the
  // font's metrics.
  platform::TextBlock wrapped = layout_.Layout(text, kSize, oneLine * 0.6f);
  ASSERT_GE(wrapped.lines.size(), 2u);
  // begin is a logical offset, so the top line starts at 0 even though its first word is drawn at
  // the right.
  EXPECT_EQ(wrapped.lines[0].begin, 0u) << "the first words come first";
  for (const auto& l : wrapped.lines) EXPECT_LE(l.width, oneLine * 0.6f + 0.5f);
  EXPECT_FLOAT_EQ(wrapped.height, wrapped.lineHeight * static_cast<float>(wrapped.lines.size()));

  platform::TextBlock narrow = layout_.Layout("Supercalifragilistic word", kSize, 10);
  EXPECT_EQ(narrow.lines.size(), 2u) << "a word wider than the line keeps a line of its own";
  EXPECT_EQ(layout_.Layout("one\ntwo", kSize).lines.size(), 2u);
}

TEST_F(TextLayoutTest, FitSizeIsTheLargestSizeThatFits) {
  const std::string text = "بازی دوباره";
  int size = layout_.FitSize(text, 120, 20, 300, 100, false);
  // Shows that the box, not the upper limit, decided the size, which makes the size + 1 check
  // below meaningful.
  EXPECT_LT(size, 120);
  auto fits = [&](int px) {
    platform::TextBlock b = layout_.Layout(text, px);
    return b.width <= 300 && b.height <= 100;
  };
  EXPECT_TRUE(fits(size));
  EXPECT_FALSE(fits(size + 1));
  EXPECT_EQ(layout_.FitSize(text, 120, 20, 5, 5, false), 20) << "none fits: the smallest";
}

TEST(TextHelpers, DigitsReversalAndDirection) {
  EXPECT_EQ(TextLayout::PersianDigits("Gold 1250"), "Gold ۱۲۵۰");
  EXPECT_EQ(TextLayout::PersianDigits("۳"), "۳");
  EXPECT_EQ(TextLayout::Reversed("kcaB"), "Back");
  EXPECT_EQ(TextLayout::Reversed("a😀b"), "b😀a") << "characters, not bytes";
  EXPECT_TRUE(TextLayout::StartsRightToLeft("20 سکه"));
  EXPECT_FALSE(TextLayout::StartsRightToLeft("Gold سکه"));
  // With no letter to decide, the answer is left to right.
  EXPECT_FALSE(TextLayout::StartsRightToLeft("123"));
}

TEST(TextLayoutFonts, EveryLetterOfTheStoredPageTextsHasAGlyph) {
  TextLayout layout(kFonts);
  for (const char* t :
       {"egaP sgnitteS egaugnaL", "amoidi ed nóicarugifnoc ed anigáP", "ﺑﺎزﮔﺸﺖ",
        "ﺻﻔﺤﻪ ﺗﻨﻈﯿﻤﺎت زﺑﺎن", "ﻋﻮدة", "ﺻﻔﺤﺔ إﻋﺪادات اﻟﻠﻐﺔ", "به بازی ما خوش آمدید", "۰۱۲۳۴۵۶۷۸۹"}) {
    // Width 0 sets no wrapping limit, so the whole string is on the first line.
    platform::TextBlock block = layout.Layout(t, kSize, 0, TextDirection::StoredReversed);
    for (const auto& g : block.lines[0].glyphs) EXPECT_NE(g.glyph, 0u) << t;
  }
}

}  // namespace
