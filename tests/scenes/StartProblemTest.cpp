/*
 * Checks that a start failure's reason reaches the notice's text and that the quit request comes
 * from the click on its button.
 */
#include <gtest/gtest.h>

#include "engine/Time.h"
#include "scenes/AppScenes.h"
#include "support/SceneHarness.h"

TEST(StartProblem, TheNoticeShowsItsReasonAndQuits) {
  testing_support::SceneHarness h(true);
  scenes::SetStartProblem("The local server could not start: because.");
  h.Load(scenes::kStartProblemScene);
  EXPECT_EQ(h.TextOf("Canvas/Message"), "The local server could not start: because.");
  // Checked before the click as well, so a quit request that was already set cannot pass for the
  // button's work.
  EXPECT_FALSE(engine::Application::quitRequested());
  h.Click("Canvas/Quit");
  EXPECT_TRUE(engine::Application::quitRequested());
}
