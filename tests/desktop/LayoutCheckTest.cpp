// The layout check (shell/desktop/LayoutCheck.h) of every scene of the app, in Persian and in
// English, after its start and with each of its hidden panels shown in turn.

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <set>

#include "engine/GameObject.h"
#include "engine/SceneManager.h"
#include "platform/Settings.h"
#include "platform/text/TextLayout.h"
#include "shell/desktop/AssetFiles.h"
#include "shell/desktop/LayoutCheck.h"
#include "shell/desktop/LayoutTour.h"
#include "support/AppHarness.h"

namespace {

using engine::GameObject;
using Layout = shell::LayoutCheck;  // the test suite below takes the name LayoutCheck

class LayoutCheck : public ::testing::TestWithParam<const char*> {};

TEST_P(LayoutCheck, EveryScreenOfEverySceneIsUsableAndReadable) {
  std::vector<std::string> scenes, fonts;
  {
    testing_support::AppHarness probe;
    scenes = engine::SceneManager::SceneNames();
    fonts = shell::AssetFiles::Fonts();
  }
  platform::TextLayout text(fonts);
  ASSERT_FALSE(text.fonts().empty());
  std::sort(scenes.begin(), scenes.end());
  ASSERT_GT(scenes.size(), 10u);
  for (const std::string& scene : scenes) {
    SCOPED_TRACE(std::string(GetParam()) + " " + scene);
    testing_support::AppHarness h;
    platform::AppSettings().Set("language", GetParam());
    h.SignIn("09120000000", "secret1");
    h.Load(scene);
    h.Frames(30);  // past the scene's start and its fades
    // Screens that read from the server first wait under the busy message.
    h.WaitFor([&] { return !h.IsShown("OverlayCanvas/Message"); }, 5);
    for (const std::string& f : Layout::Faults(text)) ADD_FAILURE() << f;
    for (GameObject* panel : Layout::HiddenPanels(h.runtime())) {
      if (!Layout::Shown(panel->parent() ? panel->parent() : panel) || panel->destroyed()) continue;
      SCOPED_TRACE("with " + Layout::PathOf(panel) + " shown");
      panel->SetActive(true);
      h.Frames(20);
      for (const std::string& f : Layout::Faults(text, panel)) ADD_FAILURE() << f;
      if (!panel->destroyed()) panel->SetActive(false);
      h.Frames(1);
    }
  }
}

INSTANTIATE_TEST_SUITE_P(BothLanguages, LayoutCheck, ::testing::Values("fa", "en"));

// Scripts, tests and the scenes' own wiring find objects by name: a language changes what the
// screens say, never what their objects are called.
TEST(LayoutCheckNames, EverySceneHasTheSameObjectsInBothLanguages) {
  std::vector<std::string> scenes;
  {
    testing_support::AppHarness probe;
    scenes = engine::SceneManager::SceneNames();
  }
  for (const std::string& scene : scenes) {
    SCOPED_TRACE(scene);
    std::multiset<std::string> paths[2];
    for (int i = 0; i < 2; ++i) {
      testing_support::AppHarness h;
      platform::AppSettings().Set("language", i == 0 ? "fa" : "en");
      h.SignIn("09120000000", "secret1");
      h.Load(scene);
      h.Frames(30);
      for (const auto& o : h.runtime().objects())
        if (o && !o->destroyed()) paths[i].insert(Layout::PathOf(o.get()));
    }
    std::vector<std::string> onlyOne;
    std::set_symmetric_difference(paths[0].begin(), paths[0].end(), paths[1].begin(),
                                  paths[1].end(), std::back_inserter(onlyOne));
    for (const std::string& path : onlyOne) ADD_FAILURE() << path << " is in one language only";
  }
}

}  // namespace

// The browser build walks the check through every scene on its one running page, frame by frame
// (tests/browser/play.mjs asks for it); the same walk here, on one runtime with its singletons
// kept from scene to scene, finds what the per-scene check finds and leaves the page as it was.
TEST(LayoutTour, WalksEveryScreenOfBothLanguagesOnOneRuntimeAndReturnsToTheHub) {
  testing_support::AppHarness h;
  platform::AppSettings().Set("language", "fa");
  h.SignIn("09120000000", "secret1");
  h.Load("Mainscen");
  h.Frames(3);
  shell::LayoutTour tour({"fa", "en"});
  for (int frame = 0; tour.Step(); ++frame) {
    ASSERT_LT(frame, 60 * 60 * 10) << "the walk did not end; it checked " << tour.screens();
    h.Frames(1);
  }
  for (const std::string& fault : tour.faults()) ADD_FAILURE() << fault;
  // Every scene as it starts and at least one panel of the hub, in each language.
  EXPECT_GT(tour.screens(), 2 * static_cast<int>(engine::SceneManager::SceneNames().size()));
  h.Frames(2);
  EXPECT_TRUE(engine::SceneManager::IsActiveScene("Mainscen"));
  EXPECT_EQ(platform::AppSettings().Get("language"), "fa");
}
