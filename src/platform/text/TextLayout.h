#pragma once
// The one text path of every label and input field: logical UTF-8 text is broken into lines,
// each line put in visual order by the Unicode bidirectional algorithm (ICU ubidi), split into
// runs by the font that covers them, and each run shaped by HarfBuzz (Arabic letters joined,
// right-to-left runs reversed). The result can be measured without a window and rasterised into
// an alpha bitmap that a front end turns into a texture.

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace platform {

/// The paragraph direction a text is laid out in.
enum class TextDirection {
  /// From the text's first letter with a strong direction (left to right when none).
  Auto,
  LeftToRight,
  RightToLeft,
  /// The stored text is in display order reversed: it is reversed and drawn left to right
  /// without reordering (labels whose texts were kept that way, in presentation forms).
  StoredReversed
};

/// One glyph placed on a line: which of the layout's fonts, its glyph index, its pen position
/// in pixels from the line's left end, and the UTF-8 byte offset of the text it came from.
struct PlacedGlyph {
  int font = 0;
  std::uint32_t glyph = 0;
  float x = 0, y = 0;
  std::uint32_t cluster = 0;
};

struct TextLine {
  /// Glyphs in visual order, left to right.
  std::vector<PlacedGlyph> glyphs;
  float width = 0;
  /// Byte range of the line in the laid-out text.
  std::size_t begin = 0, end = 0;
};

struct TextBlock {
  std::vector<TextLine> lines;
  float width = 0, height = 0;
  float lineHeight = 0, ascent = 0;
  int pixelSize = 0;
  bool rightToLeft = false;
};

/// An 8-bit coverage bitmap, row after row.
struct AlphaBitmap {
  int width = 0, height = 0;
  std::vector<std::uint8_t> pixels;
};

enum class LineAlign { Left, Center, Right };

class TextLayout {
 public:
  /// Opens the font files that open (logging nothing); a character takes the first font that
  /// has a glyph for it, so list the main font first.
  explicit TextLayout(const std::vector<std::string>& fontFiles);
  ~TextLayout();
  TextLayout(const TextLayout&) = delete;
  TextLayout& operator=(const TextLayout&) = delete;

  /// The font files that opened, in the order given.
  const std::vector<std::string>& fonts() const { return paths_; }
  /// Lays the text out at a pixel size; with wrapWidth > 0 lines break at spaces to fit it (a
  /// single word wider than it keeps its own line), and always at line breaks.
  TextBlock Layout(const std::string& utf8, int pixelSize, float wrapWidth = 0,
                   TextDirection direction = TextDirection::Auto);
  /// The largest size from minSize to maxSize at which the text fits a box of width x height
  /// (minSize when none does).
  int FitSize(const std::string& utf8, int maxSize, int minSize, float width, float height,
              bool wordWrap, TextDirection direction = TextDirection::Auto);
  /// The coverage of the laid-out block, each line placed by the alignment.
  AlphaBitmap Render(const TextBlock& block, LineAlign align);

  /// True when the text's first letter with a strong direction reads right to left.
  static bool StartsRightToLeft(const std::string& utf8);
  /// The text with ASCII digits replaced by Persian (extended Arabic-Indic) ones.
  static std::string PersianDigits(const std::string& utf8);
  /// The code points of the text in reverse order.
  static std::string Reversed(const std::string& utf8);

 private:
  struct Face;
  Face* FaceAt(int font, int pixelSize);
  TextLine ShapeLine(const std::u16string& text, std::size_t begin, std::size_t end,
                     const std::vector<std::size_t>& utf8Offsets, int pixelSize,
                     TextDirection direction);
  int FontFor(char32_t c, int preferred);

  void* library_ = nullptr;
  std::vector<std::string> paths_;
  std::vector<void*> coverage_;  // one face per font, at no particular size, for cmap lookups
  std::map<std::pair<int, int>, std::unique_ptr<Face>> faces_;
};

}  // namespace platform
