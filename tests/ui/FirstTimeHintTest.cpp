// The first time each game opens, a one-line hint says how to play it; it goes at the first
// press or after a few seconds and does not come back.

#include <gtest/gtest.h>

#include "platform/PreferencesStore.h"
#include "support/AppHarness.h"

namespace {

TEST(FirstTimeHint, EachGameHintsOnceAtItsFirstOpening) {
  struct Case {
    const char* scene;
    const char* key;
    bool byPress;  // hidden by a press, else by its time
  };
  const Case cases[] = {
      {"FreeDunk", "HintDunk", true},
      {"FreeTower", "HintTower", false},
      {"FreeStack", "HintStack", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.scene);
    testing_support::AppHarness h;
    h.Load(c.scene);
    h.Frames(2);
    ASSERT_TRUE(h.IsShown("Canvas/Hint"));
    EXPECT_FALSE(h.TextOf("Canvas/Hint/Text").empty());
    EXPECT_EQ(platform::PlayerPrefs::GetInt(c.key, 0), 1);
    if (c.byPress) {
      h.Press(540, 1500);
      h.Frames(1);
      h.Release();
    } else {
      h.Wait(5);
      EXPECT_TRUE(h.IsShown("Canvas/Hint")) << "it stays a few seconds";
      h.Wait(1.5);
    }
    EXPECT_FALSE(h.IsShown("Canvas/Hint"));
    h.Load(c.scene);
    h.Frames(2);
    EXPECT_FALSE(h.IsShown("Canvas/Hint")) << "once only";
  }
}

}  // namespace
