// What the window draws: colours inside the rectangles the scenes give their widgets, pictures
// by path with a visible placeholder for a missing one, fonts for every script the app shows.
#include <SDL.h>
#include <SDL_ttf.h>
#include <gtest/gtest.h>

#include "desktop/DesktopFixture.h"
#include "desktop/TestScenes.h"
#include "engine/GameObject.h"
#include "engine/Runtime.h"
#include "engine/Widgets.h"
#include "shell/desktop/AssetFiles.h"
#include "shell/desktop/DrawListBuilder.h"

namespace desktop_test {
namespace {

// One pixel check: the colour at a point of an object's rectangle, given as fractions of its
// width and height from the lower-left corner (outside 0..1 for points beside it). A scene's
// checks are rows of this table.
struct PixelCase {
  const char* scene;
  const char* path;
  float fx, fy;
  // Packed as 0xRRGGBB, the same form in which a snapshot's At returns a pixel.
  std::uint32_t colour;
  // How far the drawn colour may stray, handed to Near unchanged. The plain panel gets 2, the
  // ball's picture 12.
  int tolerance;
  const char* what;
};

// Rows of one scene stand together, because the test loads a scene whenever the name differs from
// the row before. Colours follow from what the scene sets: Glass is white at alpha 0.2 over the
// 0.5 grey of Under, so 0.2 * 1 + 0.8 * 0.5 = 0.6, which is 0x99 in each channel. Changing a
// widget's colour, size or place in BuildWidgets means changing its rows here too.
const PixelCase kPixelCases[] = {
    {"Widgets", "Canvas/Panel", 0.5f, 0.5f, 0x3366cc, 2, "a plain panel in its colour"},
    {"Widgets", "Canvas/Bar", 0.25f, 0.5f, 0xff0000, 2, "the filled half of a half-filled image"},
    {"Widgets", "Canvas/Bar", 0.75f, 0.5f, 0x000000, 2, "the empty half of a half-filled image"},
    {"Widgets", "Canvas/Ok", 0.05f, 0.5f, 0x1ab34d, 3, "a button's picture"},
    {"Widgets", "Canvas/Off", 0.05f, 0.5f, 0x0a461e, 4,
     "a button that cannot be operated, dimmed and faded"},
    {"Widgets", "Canvas/Name", 0.5f, 0.5f, 0xffffff, 2, "an input field's plate"},
    {"Widgets", "Canvas/Name", 0.001f, 0.5f, 0x999999, 2, "an input field's border"},
    {"Widgets", "Canvas/Music", 0.1f, 0.5f, 0xffffff, 2, "an unchecked toggle's box"},
    {"Widgets", "Canvas/Music", 0.5f, 0.5f, 0x000000, 2,
     "a toggle's box takes only its leading square"},
    {"Widgets", "Canvas/Cover", 0.5f, 0.5f, 0x0000ff, 2,
     "a later sibling drawn over an earlier one"},
    {"Widgets", "Canvas/Glass", 0.5f, 0.5f, 0x999999, 3,
     "a translucent picture blended over what lies below"},
    {"Widgets", "Canvas/Ball", 0.62f, 0.62f, 0xe8742a, 12, "a picture loaded by resource path"},
    {"Widgets", "Canvas/Missing", 0.12f, 0.88f, 0xff00ff, 2,
     "a missing picture's checkerboard, magenta square"},
    {"Widgets", "Canvas/Missing", 0.38f, 0.88f, 0x000000, 2,
     "a missing picture's checkerboard, black square"},
    {"Widgets", "Canvas/List", 0.5f, 0.5f, 0xff8000, 2, "a scrolling view's content"},
    {"Widgets", "Canvas/List", 0.5f, 1.2f, 0x000000, 2,
     "content beyond a scrolling view is clipped"},
    {"Widgets", "Overlay/Badge", 0.5f, 0.5f, 0xcc3399, 2,
     "a layer of a higher sorting order over a later one"},
    {"Register", "Register/username", 0.03f, 0.5f, 0xffffff, 2, "the mobile-number field"},
    {"Register", "Register/pass2", 0.03f, 0.5f, 0xffffff, 2, "the repeated-password field"},
    {"Register", "Register/Submit", 0.06f, 0.5f, 0xf5b821, 3, "the register button, gold"},
    {"Register", "Register/Submit", 0.5f, 1.5f, 0x161a3b, 6,
     "the page's background (a dark gradient) just above the button"},
    {"LoginScene", "Login/username", 0.03f, 0.5f, 0xffffff, 2, "the login page's user-name field"},
    {"LoginScene", "Login/pass1", 0.97f, 0.5f, 0xffffff, 2, "the login page's password field"},
    {"LoginScene", "Login/Login", 0.03f, 0.5f, 0xf5b821, 3, "the login button"},
};

class RenderTest : public DesktopTest {};

TEST_F(RenderTest, WidgetsAppearInsideTheirRectangles) {
  std::string loaded;
  for (const PixelCase& c : kPixelCases) {
    // Starts out empty, so the first row loads its scene; later rows of the same scene reuse it.
    if (loaded != c.scene) {
      Load(c.scene);
      loaded = c.scene;
    }
    engine::Rect r = RectOf(c.path);
    // The rectangle's origin is its lower-left corner and y grows upwards, so a fraction above 1
    // lands over the widget. For the 200 high List, 1.2 is 40 above its top edge, where the 600
    // high content would show if it were not clipped.
    engine::Vector2 p{r.x + r.width * c.fx, r.y + r.height * c.fy};
    std::uint32_t got = Snapshot().At(p);
    EXPECT_TRUE(Near(got, c.colour, c.tolerance))
        << c.scene << " " << c.path << ": " << c.what << " should be " << Hex(c.colour) << ", is "
        << Hex(got);
  }
}

// Counts the pixels of a colour family inside a screen rectangle.
int CountPixels(const Shot& shot, const engine::Rect& r, bool (*match)(std::uint32_t)) {
  int n = 0;
  // Samples one point per unit and leaves out a rim of one unit on each side, so edge pixels
  // shared with a neighbour do not count. A rectangle of 300 by 120 gives 298 * 118 samples, and
  // one no more than 2 wide or high gives none.
  for (float y = r.y + 1; y < r.y + r.height - 1; y += 1)
    for (float x = r.x + 1; x < r.x + r.width - 1; x += 1) n += match(shot.At({x, y})) ? 1 : 0;
  return n;
}

// The wide slack lets in glyph pixels that are not quite white, yet the button's green, 0x1ab34d,
// stays far outside it.
bool Whitish(std::uint32_t c) {
  return Near(c, 0xffffff, 60);
}

TEST_F(RenderTest, ALabelDrawsItsGlyphsCentredInItsRectangle) {
  Load("Widgets");
  Shot shot = Snapshot();
  engine::Rect ok = RectOf("Canvas/Ok");
  // The label's rectangle is as large as the button, so the glyphs reach the middle third only if
  // the text is centred in it. Text set from the left would put white pixels into leftEnd and fail
  // the second check.
  engine::Rect middle{ok.x + ok.width / 3, ok.y, ok.width / 3, ok.height};
  engine::Rect leftEnd{ok.x, ok.y, ok.width / 4, ok.height};
  EXPECT_GT(CountPixels(shot, middle, Whitish), 100)
      << "the white OK is drawn in the middle of its button";
  EXPECT_EQ(CountPixels(shot, leftEnd, Whitish), 0);
}

// Texts share an atlas that starts again when it is full; a label drawn all along, and the newest
// text, still show their glyphs after many new texts have filled it several times over.
TEST_F(RenderTest, LabelsStayDrawnWhileNewTextsFillTheTextAtlasAgainAndAgain) {
  Load("Widgets");
  engine::Rect ok = RectOf("Canvas/Ok");
  engine::Rect middle{ok.x + ok.width / 3, ok.y, ok.width / 3, ok.height};
  const int okPixels = CountPixels(Snapshot(), middle, Whitish);
  ASSERT_GT(okPixels, 100);
  auto* counter = engine::GameObject::CreateUI("Counter", h_.Find("Canvas"), {0, -700}, {1080, 300})
                      ->AddComponent<engine::Text>();
  counter->fontSize = 220;
  counter->color = engine::Color::white();
  int counterPixels = 0;
  // About forty of these texts fill the atlas's page at this size.
  for (int i = 0; i < 150; ++i) {
    counter->text = "Count " + std::to_string(10000 + i);
    Frames(1);
    if (i % 50 != 49) continue;
    Shot shot = Snapshot();
    EXPECT_EQ(CountPixels(shot, middle, Whitish), okPixels) << "the OK label, after text " << i;
    const int shown = CountPixels(shot, RectOf("Canvas/Counter"), Whitish);
    EXPECT_GT(shown, 2000) << "the newest text, " << counter->text;
    if (counterPixels == 0) counterPixels = shown;
    EXPECT_NEAR(shown, counterPixels, counterPixels / 5) << "texts of the same length, alike";
  }
}

TEST_F(RenderTest, AMissingPictureLogsOneWarningNamingItsPath) {
  Load("Widgets");
  // Several frames with the missing picture on screen, so a warning given per frame or per draw
  // would raise the count.
  Frames(3);
  Load("Widgets");  // drawn again in a new scene: still the one warning
  Frames(2);
  int warnings = 0;
  for (const engine::LogLine& l : h_.logs().lines())
    if (l.text.find("Picture not found") != std::string::npos) {
      ++warnings;
      EXPECT_EQ(l.level, engine::LogLevel::Warning);
      // Searching backwards from position 0 can match only at the start, so this is a prefix test:
      // the path must come right after the colon.
      EXPECT_EQ(l.text.rfind("Picture not found: Nope/none", 0), 0u) << l.text;
    }
  EXPECT_EQ(warnings, 1);
}

TEST_F(RenderTest, AnUnchangedScreenIsNotPaintedAgain) {
  Load("Widgets");
  // Read after the load, so painting done while loading is not part of the count.
  std::uint64_t painted = app_->paintedFrames();
  Frames(10);
  EXPECT_EQ(app_->paintedFrames(), painted);
  // The field is written directly, with no call that announces the change, so the next frame has
  // to notice the difference by itself.
  h_.Get<engine::Image>("Canvas/Panel")->color = {1, 1, 0, 1};
  Frames(1);
  EXPECT_EQ(app_->paintedFrames(), painted + 1);
  // Comes after the count has been compared, so taking the snapshot cannot disturb it.
  EXPECT_TRUE(Near(Snapshot().At(Centre("Canvas/Panel")), 0xffff00, 2));
}

// The texts of the language page, as stored (Persian and Arabic in presentation forms).
TEST(Fonts, TheDefaultFontHasEveryLetterTheAppShows) {
  engine::Runtime rt;  // for the settings
  // This test uses no desktop fixture, so it starts SDL_ttf itself; a font cannot be opened before
  // that.
  ASSERT_EQ(TTF_Init(), 0);
  std::vector<std::string> fonts = shell::AssetFiles::Fonts();
  ASSERT_FALSE(fonts.empty());
  // The last font in the list is the one tested, and the check above keeps back() from being
  // called on an empty list. The size does not matter to which glyphs a font has.
  TTF_Font* font = TTF_OpenFont(fonts.back().c_str(), 20);
  ASSERT_NE(font, nullptr) << fonts.back();
  const char* texts[] = {"egaP sgnitteS egaugnaL",
                         "amoidi ed nóicarugifnoc ed anigáP",
                         "ﺑﺎزﮔﺸﺖ",
                         "ﺻﻔﺤﻪ ﺗﻨﻈﯿﻤﺎت زﺑﺎن",
                         "ﻋﻮدة",
                         "ﺻﻔﺤﺔ إﻋﺪادات اﻟﻠﻐﺔ",
                         "به بازی ما خوش آمدید",
                         "۰۱۲۳۴۵۶۷۸۹",
                         "\u2022"};
  for (const char* t : texts) {
    std::string s = t;
    // Decodes UTF-8 by hand, one code point per round. The step is the length of the sequence just
    // read, so the texts must be well-formed.
    for (std::size_t i = 0; i < s.size();) {
      unsigned char c = static_cast<unsigned char>(s[i]);
      // The lead byte's high bits give the length: 0xxxxxxx is one byte, 110xxxxx two, 1110xxxx
      // three, and the rest count as four.
      int len = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : 4;
      Uint32 cp = len == 1 ? c : c & (0x7F >> len);
      // Each following byte adds six bits. The bullet E2 80 A2 starts as E2 & 0x0F = 2, becomes
      // 0x80 and then 0x2022.
      for (int k = 1; k < len; ++k) cp = (cp << 6) | (static_cast<unsigned char>(s[i + k]) & 0x3F);
      i += static_cast<std::size_t>(len);
      EXPECT_TRUE(TTF_GlyphIsProvided32(font, cp)) << "U+" << std::hex << cp << " in " << t;
    }
  }
  // Fonts have to be closed while SDL_ttf is still running, hence before TTF_Quit.
  TTF_CloseFont(font);
  TTF_Quit();
}

}  // namespace
}  // namespace desktop_test
