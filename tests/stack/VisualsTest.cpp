// The stack game's look, played on "FreeStack": slab colours from the palette blend, the
// shuffle, texture coordinates laid out and split, and the camera's zoom at game over.

#include <set>

#include "StackPlay.h"
#include "engine/MeshRenderer.h"
#include "engine/Random.h"
#include "games/stack/CameraController.h"
#include "games/stack/ColorController.h"
#include "games/stack/Freestackmanager.h"
#include "games/stack/MeshUVAdjuster.h"
#include "games/stack/kit/ObjectPooler.h"

namespace stack_test {
namespace {

using engine::Color;
using engine::Vector2;

constexpr Color kRed{1, 0, 0, 1}, kBlue{0, 0, 1, 1};

Color Blend(Color a, Color b, float t) {
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, 1};
}

Color SlabColor(engine::GameObject* o) {
  return o->GetComponent<engine::MeshRenderer>()->material->GetColor("_Color");
}

class Visuals : public StackTest {
 protected:
  // The free scene with a target out of reach and, when given, this palette of slab colours.
  void LoadFree(const std::vector<Color>& palette = {}) {
    Load("FreeStack", [this, palette] {
      h.Get<stack::Freestackmanager>("Freestackmanager")->Winscore = 100000;
      if (palette.empty()) return;
      auto* colors = h.Get<stack::ColorController>("ColorController");
      colors->colorPalette.colors.clear();
      for (Color c : palette) colors->colorPalette.colors.push_back({c, c, c});
    });
  }
  stack::ColorController* colors() { return h.Get<stack::ColorController>("ColorController"); }
  std::vector<Vector2> Uvs(engine::GameObject* o) {
    return o->GetComponent<engine::MeshFilter>()->mesh->uv;
  }
};

TEST_F(Visuals, SlabColoursRunThroughTheBlendAndTheSixthAndSeventhMatch) {
  LoadFree({kRed, kBlue});
  // Two entries always swap in the shuffle: entry 0 is blue, entry 1 red.
  Play();
  std::vector<Color> seen = {SlabColor(game()->startBaseBlock), SlabColor(game()->currentBlock)};
  for (int i = 0; i < 10; ++i) {
    StopAt(0);
    seen.push_back(SlabColor(game()->currentBlock));
  }
  const float steps[] = {0, 0.2f, 0.4f, 0.6f, 0.8f, 1.0f};
  for (int i = 0; i < 6; ++i) {
    SCOPED_TRACE(i);
    const Color want = Blend(kBlue, kRed, steps[i]);
    EXPECT_NEAR(seen[i].r, want.r, 1e-4);
    EXPECT_NEAR(seen[i].b, want.b, 1e-4);
  }
  EXPECT_EQ(seen[5], seen[6]);    // the next blend starts at 0 from entry 1
  for (int i = 6; i < 12; ++i) {  // and now runs from red back to blue
    const Color want = Blend(kRed, kBlue, steps[i - 6]);
    EXPECT_NEAR(seen[i].r, want.r, 1e-4) << i;
  }
}

TEST_F(Visuals, AShuffleLeavesNoEntryInItsPlace) {
  LoadFree();
  const Color a{1, 0, 0, 1}, b{0, 1, 0, 1}, c{0, 0, 1, 1};
  std::set<std::vector<float>> outcomes;
  for (uint32_t seed = 0; seed < 40; ++seed) {
    engine::Random::InitState(seed);
    colors()->colors = {{a, a, a}, {b, b, b}, {c, c, c}};
    colors()->Shuffle();
    std::vector<float> order;
    for (const auto& e : colors()->colors) order.push_back(e.blockColor.r + 2 * e.blockColor.g);
    outcomes.insert(order);
  }
  // a = 1, b = 2, c = 0 in this code: [b, c, a] and [c, a, b] only.
  EXPECT_EQ(outcomes, (std::set<std::vector<float>>{{2, 0, 1}, {0, 1, 2}}));
}

TEST_F(Visuals, TheBottomSlabsCoordinatesFollowItsScale) {
  LoadFree();
  engine::GameObject* base = game()->startBaseBlock;
  base->transform().localScale = {6, 1, 3};
  stack::MeshUVAdjuster::AdjustUVs(base);
  const float sx = 2, sy = 1.0f / 3, sz = 1;
  const std::vector<Vector2> want = {{0, 0},  {0, sx}, {sy, 0},  {sy, sx}, {0, 0},   {0, sx},
                                     {0, 0},  {0, sx}, {sz, 0},  {sz, sx}, {sy, 0},  {sy, sx},
                                     {0, 0},  {sz, 0}, {sz, sx}, {0, sx},  {0, sz},  {sy, sz},
                                     {sy, 0}, {0, 0},  {0, 0},   {sy, 0},  {sy, sz}, {0, sz}};
  const std::vector<Vector2> got = Uvs(base);
  ASSERT_EQ(got.size(), 24u);
  for (int i = 0; i < 24; ++i) {
    EXPECT_NEAR(got[i].x, want[i].x, 1e-6) << i;
    EXPECT_NEAR(got[i].y, want[i].y, 1e-6) << i;
  }
}

TEST_F(Visuals, ACutAlongXSplitsTheBasesTextureRangeInProportion) {
  LoadFree();
  // A base whose x range in texture space is 0 to 2, and a piece that keeps 40 % of it.
  engine::GameObject* base = game()->startBaseBlock;
  base->transform().localScale = {6, 0.5f, 3};
  stack::MeshUVAdjuster::AdjustUVs(base);
  Play();
  engine::GameObject* kept = game()->currentBlock;
  kept->transform().localScale = {2.4f, 0.5f, 3};
  engine::GameObject* other = game()->startBaseBlock;  // any box: only its coordinates change
  stack::MeshUVAdjuster::AjustUVsforpiecesFromX(base, kept, other, false);
  EXPECT_NEAR(Uvs(kept)[4].y, 0.0f, 1e-6);
  EXPECT_NEAR(Uvs(kept)[5].y, 0.8f, 1e-6);
  EXPECT_NEAR(Uvs(kept)[15].y, 0.8f, 1e-6);
  EXPECT_NEAR(Uvs(other)[4].y, 0.8f, 1e-6);
}

TEST_F(Visuals, AChopInPlayKeepsTheTextureContinuousAcrossBothPieces) {
  LoadFree();
  Play();
  StopAt(0);      // along x, uncut: the slab continues the base's coordinates
  StopAt(-1.2f);  // along z, 1.2 to the low side
  engine::GameObject* kept = game()->baseBlock;
  engine::GameObject* piece = nullptr;
  for (engine::GameObject* o : h.Get<stack::ObjectPooler>("Gameplay")->pooledItemsList[1])
    if (o->activeSelf()) piece = o;
  ASSERT_NE(piece, nullptr);
  // The base's z range runs over u from 0 at its low side (vertex 4) to 1 (vertex 8): the cut
  // 1.2 units on the low side take [0, 0.4], the kept 1.8 units toward the base [0.4, 1].
  EXPECT_NEAR(Uvs(piece)[4].x, 0.0f, 1e-5);
  EXPECT_NEAR(Uvs(piece)[8].x, 0.4f, 1e-5);
  EXPECT_NEAR(Uvs(kept)[4].x, 0.4f, 1e-5);
  EXPECT_NEAR(Uvs(kept)[8].x, 1.0f, 1e-5);
}

TEST_F(Visuals, TheCameraClimbsOneSlabPerPointAndZoomsOutToShowTheTower) {
  struct Case {
    int score;
    float goal;
  };
  for (Case c : {Case{10, 7}, Case{50, 20}, Case{300, 80}}) {
    SCOPED_TRACE(c.score);
    LoadFree();
    auto* cam = h.Get<stack::CameraController>("Main Camera");
    const float startY = cam->startPos.y;
    Play();
    PlacePerfectly(c.score);
    EXPECT_NEAR(cam->targetPos.y, startY + 0.5f * static_cast<float>(c.score), 1e-3);
    StopAt(4);  // a miss
    EXPECT_FLOAT_EQ(cam->targetOrthographicSize, c.goal);
    h.Wait(6);
    EXPECT_GE(cam->cam->orthographicSize, c.goal - 0.3f);
    EXPECT_LE(cam->cam->orthographicSize, c.goal);
  }
}

}  // namespace
}  // namespace stack_test
