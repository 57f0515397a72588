// The slide and the chop, played on "FreeStack": where slabs enter and how they slide, perfect
// placement against a chop, the zero-width chop and the miss, the cut piece's side.

#include <cmath>

#include "StackPlay.h"
#include "engine/GameObject.h"
#include "engine/Object.h"
#include "games/stack/Freestackmanager.h"
#include "games/stack/kit/ObjectPooler.h"

namespace stack_test {
namespace {

using engine::Vector3;

class SlideAndChop : public StackTest {
 protected:
  void SetUp() override {
    StackTest::SetUp();
    // A free game that never ends in a win, so any number of slabs can be placed.
    Load("FreeStack",
         [this] { h.Get<stack::Freestackmanager>("Freestackmanager")->Winscore = 100000; });
    Play();
  }

  // Shown cut pieces, in pool order.
  std::vector<engine::GameObject*> Pieces() const {
    std::vector<engine::GameObject*> out;
    for (engine::GameObject* o : h.Get<stack::ObjectPooler>("Gameplay")->pooledItemsList[1])
      if (o->activeSelf()) out.push_back(o);
    return out;
  }
};

TEST_F(SlideAndChop, TheFirstSlabSlidesAlongXFromBeyondTheFarPointAtTheStartSpeed) {
  stack::GameplayController* g = game();
  ASSERT_NE(g->currentBlock, nullptr);
  EXPECT_TRUE(g->xOrZ);
  EXPECT_FLOAT_EQ(slide()->speed, 7.0f);
  // d = 0.85 x 3 + 0.5 x 3 = 4.05 on each side of the bottom slab, one slab height up.
  EXPECT_NEAR(slide()->pointA.x, 4.05f, 1e-5);
  EXPECT_NEAR(slide()->pointB.x, -4.05f, 1e-5);
  EXPECT_NEAR(slide()->pointA.y, 0.5f, 1e-5);
  // It entered at -8.1 and has been heading for point A since.
  const Vector3 p = g->currentBlock->transform().position();
  EXPECT_LT(p.x, -4.05f);
  EXPECT_GT(p.x, -8.1f);
  h.Wait(1.8);
  // Past point A (12.15 units from the entry, 1.74 s at 7) it turned back toward point B.
  EXPECT_EQ(slide()->target, slide()->pointB);
}

TEST_F(SlideAndChop, APerfectPlacementKeepsTheWholeSlabAndAChopAtTheToleranceCuts) {
  StopAt(0.049f);
  engine::GameObject* placed = game()->baseBlock;
  EXPECT_FLOAT_EQ(placed->transform().localScale.x, 3.0f);
  EXPECT_FLOAT_EQ(placed->transform().position().x, 0.0f);  // snapped onto the slab below
  EXPECT_TRUE(Pieces().empty());
  EXPECT_EQ(score()->currentScore, 1);

  StopAt(0.05f);  // along z now
  placed = game()->baseBlock;
  EXPECT_NEAR(placed->transform().localScale.z, 2.95f, 1e-5);
  EXPECT_NEAR(placed->transform().position().z, 0.025f, 1e-5);
  ASSERT_EQ(Pieces().size(), 1u);
  EXPECT_NEAR(Pieces()[0]->transform().localScale.z, 0.05f, 1e-5);
  EXPECT_EQ(score()->currentScore, 2);  // the same single point
}

TEST_F(SlideAndChop, AChopToZeroWidthGoesOn) {
  StopAt(3.0f);  // exactly one slab width: t/2 + e/2
  EXPECT_TRUE(game()->isGameRunning);
  EXPECT_NEAR(game()->baseBlock->transform().localScale.x, 0.0f, 1e-5);
  EXPECT_EQ(score()->currentScore, 1);
  // The next slab is as thin; dead centre along z still lands.
  StopAt(0.0f);
  EXPECT_TRUE(game()->isGameRunning);
  EXPECT_EQ(score()->currentScore, 2);
}

TEST_F(SlideAndChop, ASlabAHairBeyondOneWidthMissesFallsWholeAndEndsTheGame) {
  StopAt(3.0005f);
  EXPECT_FALSE(game()->isGameRunning);
  EXPECT_FALSE(game()->isInputActivated);
  ASSERT_EQ(Pieces().size(), 1u);
  EXPECT_FLOAT_EQ(Pieces()[0]->transform().localScale.x, 3.0f);
  EXPECT_EQ(score()->currentScore, 0);
  // Taps after the end change nothing.
  Tap();
  EXPECT_EQ(score()->currentScore, 0);
  EXPECT_TRUE(h.IsShown("StackUI/GameOver"));
}

TEST_F(SlideAndChop, TheCutPieceLiesBeyondTheBasesEdgeOnTheSideTheSlabStopped) {
  struct Case {
    float offset;
    float keptCentre, pieceCentre;
  };
  // Base centred at 0, 3 wide: a slab stopped 1.0 to the left keeps [-1.5, 0.5], loses
  // [-2.5, -1.5].
  for (Case c : {Case{-1.0f, -0.5f, -2.0f}, Case{1.0f, 0.5f, 2.0f}}) {
    SCOPED_TRACE(c.offset);
    Load("FreeStack",
         [this] { h.Get<stack::Freestackmanager>("Freestackmanager")->Winscore = 100000; });
    Play();
    StopAt(c.offset);
    EXPECT_NEAR(game()->baseBlock->transform().position().x, c.keptCentre, 1e-5);
    EXPECT_NEAR(game()->baseBlock->transform().localScale.x, 2.0f, 1e-5);
    ASSERT_EQ(Pieces().size(), 1u);
    EXPECT_NEAR(Pieces()[0]->transform().position().x, c.pieceCentre, 1e-5);
    EXPECT_NEAR(Pieces()[0]->transform().localScale.x, 1.0f, 1e-5);
    EXPECT_NEAR(Pieces()[0]->transform().localScale.z, 3.0f, 1e-5);
  }
}

TEST_F(SlideAndChop, CutPiecesFallAndGoBackToThePool) {
  StopAt(1.0f);
  ASSERT_EQ(Pieces().size(), 1u);
  engine::GameObject* piece = Pieces()[0];
  const float y = piece->transform().position().y;
  h.Wait(1);
  EXPECT_LT(piece->transform().position().y, y - 1);
  h.Wait(1.2);
  EXPECT_FALSE(piece->activeSelf());
}

TEST_F(SlideAndChop, ACutPieceLandsOnTheLedgeOfAWiderSlabBelow) {
  StopAt(1.0f);   // along x: the tower's top now spans x -0.5 to 1.5; its piece falls past
  StopAt(0);      // along z, whole
  StopAt(-1.0f);  // along x again: the piece, x -1.5 to -0.5, is over the bottom slab's ledge
  const std::vector<engine::GameObject*> pieces = Pieces();
  ASSERT_EQ(pieces.size(), 2u);
  engine::GameObject* piece = pieces[1];
  EXPECT_GT(piece->transform().position().y, 1.4f);  // cut at the third slab's height, 1.5
  h.Wait(1);
  // It lies on the bottom slab (top at 0.25), where it was cut, flat; the first fell past.
  const Vector3 p = piece->transform().position();
  EXPECT_NEAR(p.y, 0.5f, 0.02f);
  EXPECT_NEAR(p.x, -1.0f, 0.05f);
  EXPECT_NEAR(p.z, 0.0f, 0.05f);
  EXPECT_NEAR(piece->transform().up().y, 1.0f, 1e-3);
  EXPECT_LT(pieces[0]->transform().position().y, -3);
}

TEST_F(SlideAndChop, TheNextSlabTakesTheOtherAxisAboveThePlacedOne) {
  EXPECT_TRUE(game()->xOrZ);
  StopAt(0);
  EXPECT_FALSE(game()->xOrZ);  // along z
  // The new slab slides from beyond z = -8.1 on the placed slab's x.
  EXPECT_NEAR(slide()->pointA.z, 4.05f, 1e-5);
  EXPECT_NEAR(game()->currentBlock->transform().position().x, 0.0f, 1e-5);
}

}  // namespace
}  // namespace stack_test
