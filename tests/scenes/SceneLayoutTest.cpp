// What the front ends rely on: every object of every scene that shows something is a screen
// object, and every screen object lies inside the 1080 x 1920 portrait screen.

#include <gtest/gtest.h>

#include "engine/Screen.h"
#include "engine/Widgets.h"
#include "support/AppHarness.h"

TEST(SceneLayout, EveryWidgetOfEverySceneHasARectangleOnTheScreen) {
  const float width = static_cast<float>(engine::Screen::width());
  const float height = static_cast<float>(engine::Screen::height());
  ASSERT_EQ(width, 1080);
  ASSERT_EQ(height, 1920);
  for (const char* scene :
       {"Introscene", "LoginScene", "Register", "Mainscen", "Dunk", "F1", "Stack", "KINGDUNK",
        "FreeTower", "FreeDunk", "FreeStack", "Leaderscene", "Gamehistory", "purchasehistory",
        "Intro", "Allinone", "intro 1"}) {
    SCOPED_TRACE(scene);
    testing_support::AppHarness h;
    h.Load(scene);
    int objects = 0;
    for (auto& o : h.runtime().objects()) {
      if (!o || o->destroyed()) continue;
      engine::RectTransform* rt = o->rectTransform();
      bool widget = o->GetComponent<engine::Image>() || o->GetComponent<engine::Text>() ||
                    o->GetComponent<engine::Selectable>();
      if (widget) {
        EXPECT_NE(rt, nullptr) << o->name;
      }
      if (!rt) continue;
      ++objects;
      engine::Rect r = rt->ScreenRect();
      EXPECT_GE(r.x, -0.5f) << o->name;
      EXPECT_GE(r.y, -0.5f) << o->name;
      EXPECT_LE(r.x + r.width, width + 0.5f) << o->name;
      EXPECT_LE(r.y + r.height, height + 0.5f) << o->name;
    }
    EXPECT_GT(objects, 2);
  }
}
