// The language page as the hub's settings open it: the toggle that is switched on decides the
// texts and whether the rows read right to left.

#include <gtest/gtest.h>

#include "engine/SceneManager.h"
#include "engine/Widgets.h"
#include "platform/PreferencesStore.h"
#include "platform/Settings.h"
#include "scenes/LanguagePage.h"
#include "scenes/UiKit.h"
#include "support/AppHarness.h"
#include "ui/LanguageHandler.h"

namespace {

using engine::GameObject;

class LanguagePageTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::SceneManager::RegisterScene(
        "LanguageTest", [] { scenes::BuildLanguagePage(scenes::ui::Canvas())->SetActive(true); });
    h_.Load("LanguageTest");
    h_.Frames(2);
    page_ = h_.Get<ui::LanguageHandler>("Canvas/Language");
    ASSERT_NE(page_, nullptr);
  }
  // Puts the toggles in a state without raising anything, then switches `last` on by click.
  void Set(bool en, bool ar, bool es, bool fa, engine::Toggle* last) {
    engine::Toggle* toggles[] = {page_->toggleEnglish, page_->toggleArabic, page_->toggleSpanish,
                                 page_->togglePersian};
    const bool on[] = {en, ar, es, fa};
    for (int i = 0; i < 4; ++i) toggles[i]->SetIsOnWithoutNotify(on[i] && toggles[i] != last);
    if (last) last->SetIsOn(true);
    h_.Frames(1);
  }
  bool Mirrored(const char* toggle) const {
    return h_.Get<engine::HorizontalLayoutGroup>(std::string("Canvas/Language/") + toggle)
        ->reverseArrangement;
  }
  float X(const std::string& path) const {
    return h_.Find("Canvas/Language/" + path)->rectTransform()->ScreenRect().x;
  }

  testing_support::AppHarness h_;
  ui::LanguageHandler* page_ = nullptr;
};

// When several toggles are on, a fixed order decides and not the latest click: with English and
// Arabic on, Arabic is clicked last and English still wins. Expected texts are held back to front,
// "kcaB" for "Back", because both labels have rightToLeft set whatever the language.
TEST_F(LanguagePageTest, TheFirstToggleOnPicksTheTextsAndRightToLeftLanguagesMirror) {
  struct Case {
    const char* what;
    bool en, ar, es, fa;
    int last;  // which toggle is clicked on last: 0 en, 1 ar, 2 es, 3 fa
    bool mirrored;
    const char* back;
    const char* title;
  };
  const Case cases[] = {
      {"Persian", false, false, false, true, 3, true, "ﺑﺎزﮔﺸﺖ", "ﺻﻔﺤﻪ ﺗﻨﻈﯿﻤﺎت زﺑﺎن"},
      {"English", true, false, false, false, 0, false, "kcaB", "egaP sgnitteS egaugnaL"},
      {"Arabic", false, true, false, false, 1, true, "ﻋﻮدة", "ﺻﻔﺤﺔ إﻋﺪادات اﻟﻠﻐﺔ"},
      {"Spanish", false, false, true, false, 2, false, "sárta",
       "amoidi ed nóicarugifnoc ed anigáP"},
      {"English and Arabic: English wins", true, true, false, false, 1, false, "kcaB",
       "egaP sgnitteS egaugnaL"},
      {"Spanish and Persian: Spanish wins", false, false, true, true, 3, false, "sárta",
       "amoidi ed nóicarugifnoc ed anigáP"},
  };
  engine::Toggle* toggles[] = {page_->toggleEnglish, page_->toggleArabic, page_->toggleSpanish,
                               page_->togglePersian};
  // One page serves all the cases in turn, so each must undo the one before; the mirrored Persian
  // case is followed by English, which has to turn the layouts back.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Set(c.en, c.ar, c.es, c.fa, toggles[c.last]);
    EXPECT_EQ(page_->textBack->text, c.back);
    EXPECT_EQ(page_->textTitle->text, c.title);
    EXPECT_EQ(page_->panelTitle->reverseArrangement, c.mirrored);
    for (const char* t : {"English", "Arabic", "Spanish", "Persian"})
      EXPECT_EQ(Mirrored(t), c.mirrored) << t;
    // The rows are laid out as they read: the back button leads the title bar, the box its row.
    EXPECT_EQ(X("TitleBar/Back") > X("TitleBar/Title"), c.mirrored);
    // Comparing the two sides as booleans covers both directions: the box must be right of its
    // label when mirrored and must not be when it isn't.
    EXPECT_EQ(X("Persian/Box") > X("Persian/Label"), c.mirrored);
    EXPECT_TRUE(page_->textBack->rightToLeft && page_->textTitle->rightToLeft);
  }
}

// Covers the two ways to have no toggle on: one switched off through its handler, and one cleared
// silently before a direct sync.
TEST_F(LanguagePageTest, SwitchingAToggleOffChangesNothingAndNoneOnKeepsTheTexts) {
  Set(false, false, false, true, page_->togglePersian);
  // No toggle is on after this, yet the page keeps the Persian texts and the mirrored title bar.
  page_->togglePersian->SetIsOn(false);  // raises the handler with false
  h_.Frames(1);
  EXPECT_EQ(page_->textBack->text, "ﺑﺎزﮔﺸﺖ");
  EXPECT_TRUE(page_->panelTitle->reverseArrangement);

  // Starts from English, whose layouts are not mirrored, so the mirroring seen below can only come
  // from the sync with nothing on.
  Set(true, false, false, false, page_->toggleEnglish);
  // Cleared without notice, so the call on the next line is the only thing that reacts to the
  // empty state.
  page_->toggleEnglish->SetIsOnWithoutNotify(false);
  page_->SyncWithToggles();  // nothing on: layouts mirror, the texts stay
  EXPECT_EQ(page_->textBack->text, "kcaB");
  EXPECT_EQ(page_->textTitle->text, "egaP sgnitteS egaugnaL");
  EXPECT_TRUE(page_->panelTitle->reverseArrangement);
  EXPECT_TRUE(Mirrored("English"));
}

TEST_F(LanguagePageTest, OnlyTheCheckMarkOfAToggleThatIsOnShowsAndTheWelcomeIsSet) {
  Set(false, true, false, false, page_->toggleArabic);
  EXPECT_TRUE(h_.IsShown("Canvas/Language/Arabic/Box/Check"));
  EXPECT_FALSE(h_.IsShown("Canvas/Language/English/Box/Check"));
  // The welcome stays Persian although Arabic is chosen: it does not follow the toggles as the
  // title and the back button do.
  EXPECT_EQ(h_.TextOf("Canvas/Language/Welcome"), "به بازی ما خوش آمدید");
}

// Goes the player's way through the real hub, where the page sits under "Hub/Language" and not on
// the canvas that the fixture builds.
TEST(LanguagePageInHub, TheSettingsOpenIt) {
  testing_support::AppHarness h;
  h.SignIn("09120000000", "secret1");
  h.Load("Mainscen");
  // Gives the message over the hub up to 5 s to close before the buttons are clicked.
  h.WaitFor([&] { return !h.IsShown("OverlayCanvas/Message"); }, 5);
  h.Click("Hub/SettingsOpen");
  h.Click("Hub/Settings/LanguageOpen");
  h.Frames(2);
  EXPECT_TRUE(h.IsShown("Hub/Language"));
  // No language has been picked in this test, so the toggle that is on shows the page's starting
  // choice.
  EXPECT_TRUE(h.Get<engine::Toggle>("Hub/Language/Persian")->isOn()) << "Persian, the default";
  h.Click("Hub/Language/TitleBar/Back");
  EXPECT_FALSE(h.IsShown("Hub/Language"));
}

// The page switches the app: a player's choice is one language, every text of the hub and the
// overlay is drawn again in it, and the next run starts in it.
TEST(LanguagePageInHub, ChoosingALanguageSwitchesTheAppAndIsKept) {
  testing_support::AppHarness h;
  h.SignIn("09120000000", "secret1");
  h.Load("Mainscen");
  h.WaitFor([&] { return !h.IsShown("OverlayCanvas/Message"); }, 5);
  struct Case {
    const char* toggle;
    const char* key;
    const char* settings;  // the hub's settings button
    const char* tryAgain;  // the overlay's try-again button
  };
  for (const Case& c : {Case{"English", "en", "Settings", "Try again"},
                        Case{"Persian", "fa", "تنظیمات", "تلاش دوباره"}}) {
    SCOPED_TRACE(c.toggle);
    h.Click("Hub/SettingsOpen");
    h.Click("Hub/Settings/LanguageOpen");
    h.SetToggle(std::string("Hub/Language/") + c.toggle, true);
    h.Frames(2);
    EXPECT_EQ(platform::AppSettings().Get("language"), c.key);
    EXPECT_EQ(platform::PlayerPrefs::GetString(ui::kLanguageKey), c.key);
    EXPECT_EQ(h.TextOf("Hub/SettingsOpen/Text"), c.settings);
    EXPECT_EQ(h.TextOf("OverlayCanvas/Message/Tryagain/Text"), c.tryAgain);
    EXPECT_FALSE(h.IsShown("Hub/Language")) << "the hub is drawn anew";
    h.WaitFor([&] { return !h.IsShown("OverlayCanvas/Message"); }, 5);
    // Only the chosen language is on; a player cannot switch it off.
    h.Click("Hub/SettingsOpen");
    h.Click("Hub/Settings/LanguageOpen");
    h.SetToggle(std::string("Hub/Language/") + c.toggle, false);
    int on = 0;
    for (const char* t : {"English", "Arabic", "Spanish", "Persian"})
      on += h.Get<engine::Toggle>(std::string("Hub/Language/") + t)->isOn();
    EXPECT_EQ(on, 1);
    EXPECT_TRUE(h.Get<engine::Toggle>(std::string("Hub/Language/") + c.toggle)->isOn());
    h.Click("Hub/Language/TitleBar/Back");
    h.Click("Hub/Settings/Close");
    // The next run starts in the chosen language, over the settings file's.
    platform::AppSettings().Set("language", "xx");
    ui::ApplyChosenLanguage();
    EXPECT_EQ(platform::AppSettings().Get("language"), c.key);
  }
}

// Arabic and Spanish mirror and name the page but the app has no texts in them: it keeps its
// language.
TEST(LanguagePageInHub, ALanguageTheAppHasNoTextsInLeavesItsLanguage) {
  testing_support::AppHarness h;
  h.SignIn("09120000000", "secret1");
  h.Load("Mainscen");
  h.WaitFor([&] { return !h.IsShown("OverlayCanvas/Message"); }, 5);
  h.Click("Hub/SettingsOpen");
  h.Click("Hub/Settings/LanguageOpen");
  h.SetToggle("Hub/Language/Spanish", true);
  h.Frames(2);
  EXPECT_TRUE(h.IsShown("Hub/Language"));
  EXPECT_FALSE(h.Get<engine::Toggle>("Hub/Language/Persian")->isOn());
  EXPECT_EQ(h.TextOf("Hub/Language/TitleBar/Title"), "amoidi ed nóicarugifnoc ed anigáP");
  EXPECT_EQ(platform::AppSettings().Get("language"), "fa");
  EXPECT_FALSE(platform::PlayerPrefs::HasKey(ui::kLanguageKey));
}

}  // namespace
