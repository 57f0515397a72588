// The app's own texts follow the language setting.

#include "ui/Texts.h"

#include <gtest/gtest.h>

#include "platform/Settings.h"
#include "support/SceneHarness.h"

namespace {

TEST(Texts, TheLanguageSettingPicksTheColumn) {
  struct Case {
    const char* setting;
    ui::Language language;
    const char* back;
  };
  for (Case c : {Case{"fa", ui::Language::Persian, "بازگشت"},
                 Case{"en", ui::Language::English, "Back"},
                 Case{"de", ui::Language::Persian, "بازگشت"},  // unknown: the default
                 Case{"", ui::Language::Persian, "بازگشت"}}) {
    SCOPED_TRACE(c.setting);
    testing_support::SceneHarness h;
    platform::AppSettings().Set("language", c.setting);
    EXPECT_EQ(ui::CurrentLanguage(), c.language);
    EXPECT_EQ(ui::Say("Back"), c.back);
    EXPECT_EQ(ui::Say("Not in the table"), "Not in the table");
  }
}

TEST(Texts, TheTableIsInKeyOrderForItsLookups) {
  EXPECT_TRUE(ui::TableIsSorted());
}

}  // namespace
