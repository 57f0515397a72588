// The design system's builders: what they promise beyond their looks.

#include <gtest/gtest.h>

#include "engine/AudioSource.h"
#include "engine/Widgets.h"
#include "scenes/UiKit.h"
#include "support/SceneHarness.h"

namespace {

using engine::GameObject;

// The action records the sound's play count at the moment it runs. "action after 1" therefore
// proves the click sound had started first; the reverse order would have recorded 0.
TEST(UiKit, ButtonsClickAudiblyBeforeTheirAction) {
  testing_support::SceneHarness h;
  GameObject* canvas = scenes::ui::Canvas();
  std::vector<std::string> order;
  GameObject* b = scenes::MakeButton("Go", canvas, {0, 0}, {300, 120}, "Go", [&] {
    order.push_back(
        "action after " +
        std::to_string(h.Find("Canvas/Go")->GetComponent<engine::AudioSource>()->playCount()));
  });
  h.Frames(1);
  h.Click("Canvas/Go");
  EXPECT_EQ(order, (std::vector<std::string>{"action after 1"}));
  // The count must stay at the 1 left by the earlier click, so a refused click neither plays the
  // sound nor reaches the action.
  b->GetComponent<engine::Button>()->interactable = false;
  EXPECT_FALSE(b->GetComponent<engine::Button>()->Click()) << "a disabled button stays silent";
  EXPECT_EQ(b->GetComponent<engine::AudioSource>()->playCount(), 1);
}

// A notice and a strip are both showing when the second notice opens, which separates the two
// rules: the notice gives way, the strip stays.
TEST(UiKit, ANoticeShownHidesTheOneShowingAndFadesIn) {
  testing_support::SceneHarness h;
  GameObject* canvas = scenes::ui::Canvas();
  GameObject* first = scenes::ui::Notice("First", canvas, "one");
  GameObject* second = scenes::ui::Notice("Second", canvas, "two");
  GameObject* strip = scenes::ui::Banner("Strip", canvas, {0, 600}, 800, "three");
  first->SetActive(true);
  strip->SetActive(true);
  h.Frames(1);
  second->SetActive(true);
  EXPECT_FALSE(first->activeSelf());
  EXPECT_TRUE(strip->activeSelf()) << "strips are not notices";
  auto* fade = second->GetComponent<engine::CanvasGroup>();
  ASSERT_NE(fade, nullptr);
  // Read before another frame runs, so the fade has barely begun; half a second later it must have
  // reached exactly 1.
  EXPECT_LT(fade->alpha, 0.5f);
  h.Wait(0.5);
  EXPECT_FLOAT_EQ(fade->alpha, 1);
  h.Click("Canvas/Second/Close");
  EXPECT_FALSE(second->activeSelf());
  h.Click("Canvas/Strip/Close");
  EXPECT_FALSE(strip->activeSelf());
}

// The card is hidden before the sound is attached, so the count can start at 0 and rise with each
// activation.
TEST(UiKit, AnObjectWithASoundOnShowPlaysItEachTimeItIsShown) {
  testing_support::SceneHarness h;
  GameObject* win =
      scenes::ui::Hidden(scenes::ui::Card("Win", scenes::ui::Canvas(), {0, 0}, {400, 400}));
  scenes::ui::SoundOnShow(win, "Sounds/win");
  auto* sound = win->GetComponent<engine::AudioSource>();
  EXPECT_EQ(sound->playCount(), 0) << "hidden: silent";
  // The second pass shows that hiding re-arms the sound: the count goes 1, then 2, and hiding cuts
  // off what is still playing.
  for (int shown = 1; shown <= 2; ++shown) {
    win->SetActive(true);
    EXPECT_EQ(sound->playCount(), shown);
    EXPECT_EQ(sound->clip, "Sounds/win");
    win->SetActive(false);
    EXPECT_FALSE(sound->isPlaying());
  }
}

}  // namespace
