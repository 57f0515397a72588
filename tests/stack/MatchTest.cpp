// The matches on the stack game: the win found once as the HUD shows the target, the loss
// reported by the game-over screen, in the paid scene (booked on the hub) and the free one.

#include "StackPlay.h"
#include "games/stack/Freestackmanager.h"
#include "hub/Mainish.h"
#include "match/Stackmanager.h"
#include "scenes/StackScenes.h"

namespace stack_test {
namespace {

class StackMatch : public StackTest {};

TEST_F(StackMatch, APaidWinIsBookedOnceAtTheTargetEvenWithMoreTaps) {
  LaunchPaid(10, 0, 100, 0, [this] { h.Get<match::Stackmanager>("Stackmanager")->Winscore = 15; });
  hub::Mainish& hub = *hub::Mainish::instance;
  const int32_t goldAtStart = hub.ingamegold;
  Play();
  PlacePerfectly(14);
  EXPECT_EQ(h.TextOf("StackUI/HUD/Score"), "14");
  EXPECT_FALSE(h.IsShown("Canvas/winimg"));
  PlacePerfectly(1);
  h.Frames(1);
  EXPECT_EQ(h.TextOf("StackUI/HUD/Score"), "15");
  EXPECT_TRUE(h.IsShown("Canvas/winimg"));
  EXPECT_TRUE(h.IsShown("Canvas/Endlogo"));
  // The result strip lies clear of the big score above it and of the end panel below it.
  auto overlap = [this](const char* a, const char* b) {
    const engine::Rect r = h.Find(a)->rectTransform()->ScreenRect();
    const engine::Rect s = h.Find(b)->rectTransform()->ScreenRect();
    return r.x < s.x + s.width && s.x < r.x + r.width && r.y < s.y + s.height &&
           s.y < r.y + r.height;
  };
  EXPECT_FALSE(overlap("Canvas/winimg", "StackUI/HUD/Score"));
  EXPECT_FALSE(overlap("Canvas/winimg", "Canvas/Endlogo"));
  EXPECT_EQ(hub.ingamegold, goldAtStart + 17);
  EXPECT_EQ(hub.ingamecheck.rfind("StackG-win-10 - ", 0), 0u) << hub.ingamecheck;
  for (int i = 0; i < 3; ++i) Tap();  // the game is hidden: these stop nothing
  h.Frames(5);
  EXPECT_EQ(hub.ingamegold, goldAtStart + 17);
  EXPECT_EQ(h.TextOf("StackUI/HUD/Score"), "15");
  EXPECT_FALSE(game()->gameObject()->activeInHierarchy());
}

TEST_F(StackMatch, ThePaidSceneIsWonAtItsOwnTarget) {
  LaunchPaid(10, 0, 100);
  Play();
  // One short of the scene's own target, so the win has to come from the single placement that
  // follows.
  PlacePerfectly(scenes::kStackWinscore - 1);
  h.Frames(1);
  EXPECT_FALSE(h.IsShown("Canvas/winimg"));
  PlacePerfectly(1);
  h.Frames(1);
  EXPECT_TRUE(h.IsShown("Canvas/winimg"));
}

TEST_F(StackMatch, APaidLossIsBookedWithTheScoreWhenTheGameOverScreenShows) {
  LaunchPaid(20, 0, 100);
  hub::Mainish& hub = *hub::Mainish::instance;
  const int32_t goldAtStart = hub.ingamegold;
  Play();
  PlacePerfectly(3);
  // More than one slab width of 3 to the low side, so the slab misses.
  StopAt(-3.5f);
  h.Frames(2);
  // The entry holds the score first and the stake second: 3 points on a stake of 20.
  EXPECT_EQ(hub.ingamecheck.rfind("StackG-loos-3-20 - ", 0), 0u) << hub.ingamecheck;
  EXPECT_TRUE(h.IsShown("Canvas/loosimg"));
  EXPECT_TRUE(h.IsShown("Canvas/Endlogo"));
  EXPECT_EQ(hub.ingamegold, goldAtStart);
  EXPECT_EQ(h.TextOf("StackUI/GameOver/Score"), "3");
}

TEST_F(StackMatch, TheFreeSceneWinsAtItsTargetAndLosesOnAMiss) {
  Load("FreeStack", [this] { h.Get<stack::Freestackmanager>("Freestackmanager")->Winscore = 4; });
  Play();
  PlacePerfectly(4);
  h.Frames(1);
  EXPECT_TRUE(h.IsShown("Canvas/winimg"));
  EXPECT_TRUE(h.IsShown("Canvas/diamondend"));
  EXPECT_FALSE(h.IsShown("Canvas/loosimg"));

  // Loading again without changed values starts a new game with the scene's own target, and the
  // win image must be hidden again.
  Load("FreeStack");
  Play();
  StopAt(4);
  h.Frames(1);
  EXPECT_TRUE(h.IsShown("Canvas/loosimg"));
  EXPECT_TRUE(h.IsShown("Canvas/diamondend"));
  EXPECT_FALSE(h.IsShown("Canvas/winimg"));
  h.Click("Canvas/diamondend/Back");
  EXPECT_TRUE(h.WaitForScene("Mainscen", 1));
}

}  // namespace
}  // namespace stack_test
