/*
 * Tests which URLs may be handed to the system's opener, and that the keep-awake and quit flags
 * last only as long as one engine::Runtime.
 */
#include <gtest/gtest.h>

#include "engine/Runtime.h"
#include "engine/Time.h"
#include "platform/System.h"

namespace System = platform::System;

TEST(System, OnlyAbsoluteUrlsWithoutBlanksAreHandedToTheBrowser) {
  struct Case {
    const char* url;
    bool openable;
  } cases[] = {{"https://corvex.example/shop?id=1&x=2", true},
               {"http://127.0.0.1:8480/checkout", true},
               {"tg://resolve?domain=corvex", true},
               {"mailto:help@corvex.example", true},
               {"", false},
               {"corvex.example/shop", false},
               {"-https://x", false},  // never read as an option of the opener
               {"--help", false},
               {":nothing", false},
               {"https:", false},
               {"https://x y", false},
               {"https://x\n--new-window", false},
               {"1http://x", false}};
  engine::Runtime rt;
  for (const Case& c : cases) {
    EXPECT_EQ(System::IsOpenableUrl(c.url), c.openable) << c.url;
    // OpenURL is called for refused URLs alone, so the test never starts a browser.
    if (!c.openable) {
      EXPECT_FALSE(System::OpenURL(c.url)) << c.url;
    }
  }
}

TEST(System, DeviceModelScreenAndQuitBelongToTheRun) {
  EXPECT_FALSE(System::DeviceModel().empty());
  {
    engine::Runtime rt;
    EXPECT_FALSE(System::keepScreenAwake());
    System::SetKeepScreenAwake(true);
    EXPECT_TRUE(System::keepScreenAwake());
    System::Quit();
    EXPECT_TRUE(engine::Application::quitRequested());
  }
  // The first Runtime has ended with its block, so both flags must be back at false here.
  engine::Runtime next;
  EXPECT_FALSE(System::keepScreenAwake());
  EXPECT_FALSE(engine::Application::quitRequested());
}
