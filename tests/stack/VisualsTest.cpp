// The stack game's look, played on "FreeStack": slab colours from the palette blend, the
// shuffle, the background's follow, texture coordinates laid out and split (also on the piece a
// miss leaves), and the camera's zoom at game over, its reset and its one direction.

#include <set>

#include "StackPlay.h"
#include "engine/MeshRenderer.h"
#include "engine/Random.h"
#include "games/stack/CameraController.h"
#include "games/stack/ColorController.h"
#include "games/stack/Freestackmanager.h"
#include "games/stack/GameManager.h"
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
    std::vector<stack::ColorBP> entries;
    for (Color c : palette) entries.push_back({c, c, c});
    LoadFreeWith(entries);
  }
  // The same with these palette entries.
  void LoadFreeWith(const std::vector<stack::ColorBP>& entries) {
    Load("FreeStack", [this, entries] {
      h.Get<stack::Freestackmanager>("Freestackmanager")->Winscore = 100000;
      if (!entries.empty()) colors()->colorPalette.colors = entries;
    });
  }
  stack::ColorController* colors() { return h.Get<stack::ColorController>("ColorController"); }
  std::vector<Vector2> Uvs(engine::GameObject* o) {
    return o->GetComponent<engine::MeshFilter>()->mesh->uv;
  }
  // The cut pieces shown, in pool order.
  std::vector<engine::GameObject*> Pieces() {
    std::vector<engine::GameObject*> out;
    for (engine::GameObject* o : h.Get<stack::ObjectPooler>("Gameplay")->pooledItemsList[1])
      if (o->activeSelf()) out.push_back(o);
    return out;
  }
  stack::CameraController* camera() { return h.Get<stack::CameraController>("Main Camera"); }
};

void ExpectColor(Color got, Color want, float tolerance = 1e-5f) {
  EXPECT_NEAR(got.r, want.r, tolerance);
  EXPECT_NEAR(got.g, want.g, tolerance);
  EXPECT_NEAR(got.b, want.b, tolerance);
  EXPECT_NEAR(got.a, want.a, tolerance);
}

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

TEST_F(Visuals, TheBackgroundFollowsItsGoalInItsTwoSlots) {
  // Entry colours: block, top, bottom, each unlike the others.
  const Color top0{1, 0, 0, 1}, bottom0{0, 1, 0, 1}, top1{0, 0, 1, 1}, bottom1{1, 1, 0, 1};
  LoadFreeWith({{kRed, top0, bottom0}, {kBlue, top1, bottom1}});
  stack::ColorController* c = colors();
  // Each frame covers deltaTime x bgTransitionSpeed of the way to the goal, never more.
  struct Case {
    float speed;
    float fraction;
  };
  for (Case k : {Case{2, 2.0f / 60}, Case{1000, 1}}) {
    SCOPED_TRACE(k.speed);
    c->bgTransitionSpeed = k.speed;
    Play();
    StopAt(0);  // the goal moves on with every slab colour read
    const Color fromTop = c->bgTopColor, fromBottom = c->bgBottomColor;
    h.Frames(1);
    ExpectColor(c->bgTopColor, Blend(fromTop, c->topBGTo, k.fraction));
    ExpectColor(c->bgBottomColor, Blend(fromBottom, c->bottomBGTo, k.fraction));
    ExpectColor(c->backgroundMat->GetColor("_TopColor"), c->bgTopColor);
    ExpectColor(c->backgroundMat->GetColor("_BottomColor"), c->bgBottomColor);
    StopAt(5);  // over
    stack::GameManager::Instance()->InitGame();
  }
  // The goal blends the background colours of the entries the slabs blend, top with top.
  EXPECT_GT(c->topBGTo.r + c->topBGTo.b, 0.99f);
  EXPECT_LT(c->topBGTo.g, 1e-5f);
}

TEST_F(Visuals, ThePaletteAssetKeepsItsOrderAndFixColorAlphaMakesEveryColourOpaque) {
  const Color a{0.1f, 0.2f, 0.3f, 0.5f}, b{0.4f, 0.5f, 0.6f, 0}, c{0.7f, 0.8f, 0.9f, 1};
  const std::vector<stack::ColorBP> entries = {{a, b, c}, {b, c, a}, {c, a, b}};
  LoadFreeWith(entries);
  for (int game = 0; game < 3; ++game) stack::GameManager::Instance()->InitGame();  // shuffles
  const std::vector<stack::ColorBP>& asset = colors()->colorPalette.colors;
  ASSERT_EQ(asset.size(), 3u);
  for (std::size_t i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    ExpectColor(asset[i].blockColor, entries[i].blockColor);
    ExpectColor(asset[i].TopColor, entries[i].TopColor);
  }

  stack::ColorPalette palette{entries};
  palette.FixColorAlpha();
  for (std::size_t i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    const stack::ColorBP& fixed = palette.colors[i];
    for (auto [got, was] : {std::pair{fixed.blockColor, entries[i].blockColor},
                            std::pair{fixed.TopColor, entries[i].TopColor},
                            std::pair{fixed.BottomColor, entries[i].BottomColor}})
      ExpectColor(got, {was.r, was.g, was.b, 255});
  }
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

TEST_F(Visuals, AChopAlongXInPlayGivesEachPieceItsSideOfTheTexture) {
  // The bottom slab's texture runs in v from 0 at its +x side to 1 at its -x side (3 units).
  // The piece on the +x side of a cut takes [0, split], the other [split, 1]: every vertex on a
  // piece's +x side has the low end of its range, every one on its -x side the high end, and
  // the faces across x keep the bottom slab's coordinates.
  const int plusX[] = {0, 2, 4, 6, 8, 10, 12, 13}, minusX[] = {1, 3, 5, 7, 9, 11, 14, 15};
  struct Case {
    float offset;
    float split;  // the +x share of the range
  };
  for (Case c : {Case{1.2f, 0.4f}, Case{-1.2f, 0.6f}}) {
    SCOPED_TRACE(c.offset);
    LoadFree();
    const std::vector<Vector2> base = Uvs(game()->startBaseBlock);
    Play();
    StopAt(c.offset);
    ASSERT_EQ(Pieces().size(), 1u);
    engine::GameObject* kept = game()->baseBlock;
    engine::GameObject* piece = Pieces()[0];
    const bool pieceOnPlusX = c.offset > 0;
    struct Range {
      engine::GameObject* part;
      float lo, hi;
    };
    for (Range r : {Range{pieceOnPlusX ? piece : kept, 0, c.split},
                    Range{pieceOnPlusX ? kept : piece, c.split, 1}}) {
      SCOPED_TRACE(r.part == piece ? "piece" : "kept");
      const std::vector<Vector2> uv = Uvs(r.part);
      for (int i : plusX) EXPECT_NEAR(uv[i].y, r.lo, 1e-5) << i;
      for (int i : minusX) EXPECT_NEAR(uv[i].y, r.hi, 1e-5) << i;
      for (int i = 0; i < 24; ++i) EXPECT_NEAR(uv[i].x, base[i].x, 1e-5) << i;
      for (int i = 16; i < 24; ++i) EXPECT_NEAR(uv[i].y, base[i].y, 1e-5) << i;
    }
  }
}

TEST_F(Visuals, ThePieceAMissLeavesLooksLikeTheSlabThatMissed) {
  LoadFree();
  Play();
  StopAt(1.2f);  // along x: the tower's top keeps [0.4, 1] of the texture
  engine::GameObject* missed = game()->currentBlock;
  const std::vector<Vector2> uv = Uvs(missed);
  const auto material = missed->GetComponent<engine::MeshRenderer>()->material;
  StopAt(5);  // along z, off the tower
  ASSERT_EQ(Pieces().size(), 2u);
  engine::GameObject* left = Pieces()[1];
  EXPECT_EQ(left->GetComponent<engine::MeshRenderer>()->material, material);
  EXPECT_EQ(SlabColor(left), SlabColor(missed));
  EXPECT_NE(SlabColor(left), SlabColor(game()->baseBlock));
  EXPECT_EQ(Uvs(left), uv);
  EXPECT_NEAR(Uvs(left)[4].y, 0.4f, 1e-5);
}

TEST_F(Visuals, TheZoomOnlyWidens) {
  struct Case {
    float sizeBefore;  // the camera's size at the miss; the goal at score 3 is 7
    float after;
  };
  for (Case c : {Case{30, 30}, Case{6.8f, 6.8f}}) {
    SCOPED_TRACE(c.sizeBefore);
    LoadFree();
    Play();
    PlacePerfectly(3);
    camera()->cam->orthographicSize = c.sizeBefore;
    StopAt(5);
    EXPECT_FLOAT_EQ(camera()->targetOrthographicSize, 7);
    h.Wait(4);
    EXPECT_FLOAT_EQ(camera()->cam->orthographicSize, c.after);
  }
}

TEST_F(Visuals, TheNextStartPutsTheCameraBackAndStopsTheZoom) {
  LoadFree();
  stack::CameraController* cam = camera();
  const float startSize = cam->cam->orthographicSize;
  Play();
  PlacePerfectly(30);  // goal 12
  StopAt(5);
  h.Wait(0.5);
  ASSERT_GT(cam->cam->orthographicSize, startSize + 0.5f);  // widening
  ASSERT_LT(cam->cam->orthographicSize, 11);
  stack::GameManager::Instance()->InitGame();
  EXPECT_EQ(cam->transform().position(), cam->startPos);
  EXPECT_EQ(cam->targetPos, cam->startPos);
  h.Wait(3);
  EXPECT_FLOAT_EQ(cam->cam->orthographicSize, startSize);
  EXPECT_EQ(cam->transform().position(), cam->startPos);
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
