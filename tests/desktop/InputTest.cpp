// Mouse and keyboard in the window: clicks reach the top-most operable widget and run its
// operation while the engine still sees the raw pointer; typing goes to the focused field.
#include <SDL.h>
#include <gtest/gtest.h>

#include "desktop/DesktopFixture.h"
#include "desktop/TestScenes.h"
#include "engine/Widgets.h"
#include "platform/Clipboard.h"
#include "platform/Settings.h"
#include "shell/desktop/InputRouter.h"

namespace desktop_test {
namespace {

// Starts each test on the Widgets scene, whose Canvas carries the Tally that the tests read to see
// which operations ran.
class InputTest : public DesktopTest {
 protected:
  void SetUp() override { Load("Widgets"); }
  // The reference belongs to the loaded scene, so fetch it again after another Load.
  Tally& tally() { return *h_.Get<Tally>("Canvas"); }
  engine::InputField& field(const char* path) { return *h_.Get<engine::InputField>(path); }
  // The label items the last frame drew.
  std::vector<shell::DrawItem> Labels() {
    // The items are copied, so the list outlasts the next frame.
    std::vector<shell::DrawItem> out;
    for (const auto& d : app_->lastFrame())
      if (d.kind == shell::DrawItem::Kind::Label) out.push_back(d);
    return out;
  }
};

TEST_F(InputTest, AClickAtAButtonRunsItsOperationAndTheGameStillSeesThePointer) {
  Click(Centre("Canvas/Ok"));
  EXPECT_EQ(tally().clicks["Ok"], 1);
  auto* pointer = h_.Get<PointerLog>("Canvas");
  ASSERT_EQ(pointer->downs.size(), 1u);
  // The window is half the logical size, so one window pixel covers two screen units and the point
  // that comes back may be slightly off.
  EXPECT_NEAR(pointer->downs[0].x, Centre("Canvas/Ok").x, 1.5f);
  EXPECT_EQ(pointer->ups.size(), 1u);
}

TEST_F(InputTest, TypingAndClickingOnTheRegisterPageRunsItsChecks) {
  // Replaces the Widgets scene from SetUp, so tally() and field() are of no use in this test.
  Load("Register");
  Click(Centre("Register/username"));
  TypeText("۰۹۱۲۱۲۳۴۵۶۷");  // Persian digits pass the phone rule
  Click(Centre("Register/pass1"));
  // The two passwords differ on purpose: the number is accepted, and the mismatch is the error
  // that must appear.
  TypeText("secret1");
  Click(Centre("Register/pass2"));
  TypeText("secret2");
  Frames(1);
  EXPECT_EQ(h_.Get<engine::InputField>("Register/username")->text(), "۰۹۱۲۱۲۳۴۵۶۷");
  Click(Centre("Register/Submit"));
  Frames(1);
  EXPECT_FALSE(h_.IsShown("Register/Phoneerror"));
  EXPECT_TRUE(h_.IsShown("Register/passnotmatch"));  // the click ran the checks of the form
}

TEST_F(InputTest, TheTopMostWidgetOrCatchingPictureUnderThePointerDecides) {
  struct Case {
    const char* at;
    // How far across the rectangle to aim, from 0 at the left to 1 at the right.
    float fx;
    const char* reaches;  // "" for none
  };
  const Case cases[] = {
      {"Canvas/Ok", 0.5f, "Ok"},        // through its label, which catches nothing itself
      {"Canvas/Off", 0.5f, ""},         // not interactable
      {"Canvas/Cover", 0.5f, ""},       // a picture over the button takes the click
      {"Canvas/Glass", 0.5f, "Under"},  // a picture that lets clicks through
      {"Canvas/Panel", 0.5f, ""},       // a picture with no widget
      {"Canvas/Name", 0.5f, "Name"},   {"Canvas/Music", 0.1f, "Music"},
  };
  for (const Case& c : cases) {
    engine::Rect r = RectOf(c.at);
    engine::Selectable* hit =
        shell::InputRouter::HitTest({r.x + r.width * c.fx, r.y + r.height / 2});
    // No hit counts as an empty name, so the rows that expect nothing go through the same
    // comparison.
    EXPECT_EQ(hit ? hit->gameObject()->name : "", c.reaches) << "at " << c.at;
  }
  // The same rules once more through real events: the click on the glass must reach the button
  // beneath, and the one on Off must do nothing.
  Click(Centre("Canvas/Glass"));
  Click(Centre("Canvas/Cover"));
  Click(Centre("Canvas/Off"));
  EXPECT_EQ(tally().clicks["Under"], 1);
  EXPECT_EQ(tally().clicks["Off"], 0);
}

// Tries both directions, button to panel and panel to button. One count at the end covers both,
// since either would raise it.
TEST_F(InputTest, APressAndAReleaseOnDifferentObjectsIsNoClick) {
  Down(Centre("Canvas/Ok"));
  Frames(1);
  Up(Centre("Canvas/Panel"));
  Frames(1);
  Down(Centre("Canvas/Panel"));
  Frames(1);
  Up(Centre("Canvas/Ok"));
  Frames(1);
  EXPECT_EQ(tally().clicks["Ok"], 0);
}

TEST_F(InputTest, AHeldButtonLooksPressedUntilReleased) {
  engine::Rect ok = RectOf("Canvas/Ok");
  // Ten units in from the left edge, to read the button's own colour and not its label.
  engine::Vector2 edge{ok.x + 10, ok.y + ok.height / 2};
  Down(Centre("Canvas/Ok"));
  Frames(1);
  // Green is 140 while held and 179 at rest, so a tolerance of 3 cannot confuse the two states.
  EXPECT_TRUE(Near(Snapshot().At(edge), 0x148c3c, 3)) << Hex(Snapshot().At(edge));
  Up(Centre("Canvas/Ok"));
  Frames(1);
  EXPECT_TRUE(Near(Snapshot().At(edge), 0x1ab34d, 3)) << Hex(Snapshot().At(edge));
}

TEST_F(InputTest, AClickedToggleFlipsAndShowsItsCheck) {
  engine::Rect r = RectOf("Canvas/Music");
  // Half the height in from the left, the middle of a square check box at the toggle's left end.
  engine::Vector2 box{r.x + r.height / 2, r.y + r.height / 2};
  Click(box);
  EXPECT_TRUE(h_.Get<engine::Toggle>("Canvas/Music")->isOn());
  EXPECT_TRUE(Near(Snapshot().At(box), 0x26994d, 3)) << Hex(Snapshot().At(box));
  Click(box);
  // The list holds one entry per change in order, so it also shows that neither click fired twice.
  EXPECT_EQ(tally().toggles, (std::vector<bool>{true, false}));
}

TEST_F(InputTest, TypingBackspacePasteAndEnterReachTheFocusedField) {
  TypeText("lost");  // nothing has the focus yet
  Frames(1);
  Click(Centre("Canvas/Name"));
  TypeText("Ali");
  Frames(1);
  EXPECT_EQ(field("Canvas/Name").text(), "Ali");
  // Removes the i of Ali, which leaves Al in front of the Persian word.
  Key(SDLK_BACKSPACE);
  TypeText("سلام");
  Frames(1);
  EXPECT_EQ(field("Canvas/Name").text(), "Alسلام");
  SDL_SetClipboardText("x\ny");
  Key(SDLK_v, KMOD_LCTRL);
  Frames(1);
  // The pasted line break is dropped, so x and y end up side by side.
  EXPECT_EQ(field("Canvas/Name").text(), "Alسلامxy");
  // Typing, deleting and pasting must not report an end of editing; Return does, once, with the
  // whole text.
  EXPECT_TRUE(tally().endEdits.empty());
  Key(SDLK_RETURN);
  Frames(1);
  EXPECT_EQ(tally().endEdits, (std::vector<std::string>{"Alسلامxy"}));
  TypeText("z");  // the field let go of the focus
  Frames(1);
  EXPECT_EQ(field("Canvas/Name").text(), "Alسلامxy");
}

TEST_F(InputTest, PersianTypedIntoAFieldIsKeptLogicalAndShownJoinedRightToLeft) {
  Click(Centre("Canvas/Name"));
  TypeText("سلام");
  Frames(1);
  EXPECT_EQ(field("Canvas/Name").text(), "سلام");
  // The field's label keeps the logical text; the text path orders and joins it when painted.
  bool shown = false;
  for (const auto& d : Labels())
    if (d.text == "سلام") {
      shown = true;
      EXPECT_EQ(d.alignment, engine::TextAnchor::MiddleRight);
      EXPECT_TRUE(d.rightToLeft);
    }
  EXPECT_TRUE(shown);
  // Looks at red and blue only; both must be below 100.
  auto dark = [](std::uint32_t c) { return ((c >> 16) & 255) < 100 && (c & 255) < 100; };
  Shot shot = Snapshot();
  engine::Rect r = RectOf("Canvas/Name");
  int left = 0, right = 0;
  // The margins of 20 and 10 units keep the field's border out of the count. Each dark sample adds
  // one to the half it lies in.
  for (float x = r.x + 20; x < r.x + r.width - 20; x += 1)
    for (float y = r.y + 10; y < r.y + r.height - 10; y += 2)
      (x < r.x + r.width / 2 ? left : right) += dark(shot.At({x, y}));
  // A word aligned to the left, or spread across the field, would leave dark samples in this half.
  EXPECT_EQ(left, 0);
  EXPECT_GT(right, 50) << "the Persian word sits at the field's right end";
}

// In Persian every field reads from its right end (a number, a Latin password too) and a number
// shows Persian digits while keeping the digits typed; in English they read from the left.
TEST_F(InputTest, FieldsAlignAndShowDigitsInTheAppsLanguage) {
  const std::string before = platform::AppSettings().Get("language");
  struct Case {
    const char* language;
    engine::TextAnchor align;
    const char* phoneShown;
  };
  for (const Case& c : {Case{"fa", engine::TextAnchor::MiddleRight, "۰۹۱۲"},
                        Case{"en", engine::TextAnchor::MiddleLeft, "0912"}}) {
    SCOPED_TRACE(c.language);
    platform::AppSettings().Set("language", c.language);
    Load("Widgets");
    Click(Centre("Canvas/Phone"));
    TypeText("0912");
    Click(Centre("Canvas/Pass"));
    TypeText("abc");
    Frames(1);
    EXPECT_EQ(field("Canvas/Phone").text(), "0912");
    int seen = 0;
    for (const auto& d : Labels())
      if (d.text == c.phoneShown || d.text.starts_with("\u2022\u2022\u2022")) {
        ++seen;
        EXPECT_EQ(d.alignment, c.align) << d.text;
      }
    EXPECT_EQ(seen, 2);
  }
  platform::AppSettings().Set("language", before);
}

TEST_F(InputTest, FieldsShowMasksCaretsAndTakeOnlyWhatTheirTypeAllows) {
  Click(Centre("Canvas/Pass"));
  TypeText("abc");
  Frames(1);
  EXPECT_EQ(field("Canvas/Pass").text(), "abc");
  bool masked = false;
  for (const auto& d : Labels()) {
    // No label on the screen may contain the typed password, not just the field's own.
    EXPECT_EQ(d.text.find("abc"), std::string::npos);
    // Passes only if the label with the three bullets is also the one that carries the caret.
    if (d.text == "\u2022\u2022\u2022") masked = d.caret;
  }
  EXPECT_TRUE(masked) << "three bullets with the caret after them";

  Click(Centre("Canvas/Phone"));  // pressing elsewhere ends the password's editing
  TypeText("09-12a3۴۵ 678 9012");
  Frames(1);
  // The input has 14 digits once the dash, letter and spaces are gone, and the last three, 012,
  // are cut off. Persian digits count as digits and are kept as typed.
  EXPECT_EQ(field("Canvas/Phone").text(), "09123۴۵6789");  // digits only, at most 11
  for (const auto& d : Labels()) {
    // The bullets may stay on the screen, but the caret must have left them.
    if (d.text == "\u2022\u2022\u2022") {
      EXPECT_FALSE(d.caret);
    }
  }
}

TEST_F(InputTest, TheWheelScrollsTheViewUnderThePointer) {
  // The wheel event made below has no position filled in, so the pointer has to be over the list
  // first.
  Move(Centre("Canvas/List"));
  SDL_Event e{};
  e.type = SDL_MOUSEWHEEL;
  e.wheel.y = -1;
  SDL_PushEvent(&e);
  Frames(1);
  auto* content = h_.Find("Canvas/List/Items")->rectTransform();
  EXPECT_FLOAT_EQ(content->anchoredPosition.y, 120);
  EXPECT_FLOAT_EQ(h_.Get<engine::ScrollRect>("Canvas/List")->normalizedPosition.y, 0.2f);
  // SDL copies an event when it is pushed, so the same one can be sent five times. Only 80 units
  // are left before the limit of 200, and the extra notches must stop there.
  for (int i = 0; i < 5; ++i) SDL_PushEvent(&e);
  Frames(1);
  EXPECT_FLOAT_EQ(content->anchoredPosition.y, 200);  // no further than the content's end
}

TEST_F(InputTest, TheAppsClipboardIsTheSystemsWhileTheWindowIsOpen) {
  // Checks both directions: text set by the app is read through SDL, then text set through SDL is
  // read by the app.
  platform::Clipboard::SetText("09121234567");
  char* clip = SDL_GetClipboardText();
  ASSERT_NE(clip, nullptr);
  EXPECT_STREQ(clip, "09121234567");
  // SDL hands the caller a copy of the clipboard text, which must be released with SDL_free.
  SDL_free(clip);
  SDL_SetClipboardText("from another program");
  EXPECT_EQ(platform::Clipboard::GetText(), "from another program");
}

}  // namespace
}  // namespace desktop_test
