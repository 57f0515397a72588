// The app's own texts follow the language setting.

#include <gtest/gtest.h>

#include "platform/Settings.h"
#include "support/SceneHarness.h"
#include "ui/Texts.h"

namespace {

TEST(Texts, TheLanguageSettingPicksTheColumn) {
  struct Case {
    const char* setting;
    ui::Language language;
    const char* back;
    const char* leave;  // a text with a value in it
  };
  // The text is looked up with its {} still in place and the value is passed separately, so one
  // table entry serves every amount.
  const char* kLeave = "Leave the match? Its stake of {} gold is lost.";
  const char* kLeaveFa =
      "از بازی بیرون می‌روید؟ مبلغ 20 سکه‌ای که گذاشته‌اید از "
      "دست "
      "می‌رود.";
  // The last two cases cover an unsupported code and an empty setting; both must end up in
  // Persian, not in English.
  for (Case c :
       {Case{"fa", ui::Language::Persian, "بازگشت", kLeaveFa},
        Case{"en", ui::Language::English, "Back", "Leave the match? Its stake of 20 gold is lost."},
        Case{"de", ui::Language::Persian, "بازگشت", kLeaveFa},  // unknown: the default
        Case{"", ui::Language::Persian, "بازگشت", kLeaveFa}}) {
    SCOPED_TRACE(c.setting);
    // Every case gets its own harness, and the setting is written only once that exists.
    testing_support::SceneHarness h;
    platform::AppSettings().Set("language", c.setting);
    EXPECT_EQ(ui::CurrentLanguage(), c.language);
    EXPECT_EQ(ui::Say("Back"), c.back);
    // A text without an entry comes back unchanged, whichever language is set.
    EXPECT_EQ(ui::Say("Not in the table"), "Not in the table");
    EXPECT_EQ(ui::Say(kLeave, "20"), c.leave);
    // The value is filled in even when the lookup finds nothing, so {} becomes 20 in an
    // untranslated text too.
    EXPECT_EQ(ui::Say("Not in the table: {}", "20"), "Not in the table: 20");
  }
}

// Captions other parts of the app fix in English are the English column as they stand, and are
// translated in Persian like every other text.
TEST(Texts, FixedEnglishCaptionsStandInEnglishAndAreTranslatedInPersian) {
  struct Case {
    const char* english;
    // Left empty for captions without {}; the loop passes it all the same, and the caption must
    // come out unaltered.
    const char* value;
    const char* shownInEnglish;
    const char* shownInPersian;
  };
  const Case cases[] = {
      {"Start Payment Process", "", "Start Payment Process", "شروع فرایند پرداخت"},
      {"Payment Started", "", "Payment Started", "پرداخت آغاز شد"},
      {"BUY FOR {}", "100", "BUY FOR 100", "خرید با 100 ستاره"},
      {"USE", "", "USE", "استفاده"},
      {"Connecting to the server...", "", "Connecting to the server...",
       "در حال ارتباط با سرور..."},
      {"Try again", "", "Try again", "تلاش دوباره"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.english);
    testing_support::SceneHarness h;
    platform::AppSettings().Set("language", "en");
    EXPECT_EQ(ui::Say(c.english, c.value), c.shownInEnglish);
    // The language changes within the same harness, so the second call must follow the new
    // setting; a language remembered from the first call would fail here.
    platform::AppSettings().Set("language", "fa");
    EXPECT_EQ(ui::Say(c.english, c.value), c.shownInPersian);
  }
}

// Guards edits to the table: a new text has to go in at its place in key order, not simply at the
// end.
TEST(Texts, TheTableIsInKeyOrderForItsLookups) {
  EXPECT_TRUE(ui::TableIsSorted());
}

}  // namespace
