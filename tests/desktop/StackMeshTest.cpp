// The window draws the stack scene's slabs: the boxes projected through the tilted
// orthographic camera with only the faces that face it, in the material's colour shaded per
// face, over the background gradient, and the tower's newest slab on top of the one below.

#include <cstdlib>

#include "DesktopFixture.h"
#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/MeshRenderer.h"
#include "engine/Object.h"
#include "games/stack/BlockScript.h"
#include "games/stack/Freestackmanager.h"
#include "games/stack/GameplayController.h"
#include "games/stack/kit/ObjectPooler.h"
#include "net/CanvasMessageManager.h"
#include "shell/desktop/MeshDrawList.h"

namespace desktop_test {
namespace {

using engine::Vector2;
using engine::Vector3;

std::uint32_t Rgb(engine::Color c) {
  auto b = [](float v) {
    return static_cast<std::uint32_t>(std::clamp(v, 0.0f, 1.0f) * 255 + 0.5f);
  };
  return b(c.r) << 16 | b(c.g) << 8 | b(c.b);
}

class StackMesh : public DesktopTest {
 protected:
  engine::Camera* cam() { return engine::Camera::main(); }
  Vector2 Seen(Vector3 world) {
    Vector3 p = shell::MeshDrawList::Project(*cam(), world);
    return {p.x, static_cast<float>(1920) - p.y};  // top-left to the engine's lower-left
  }
  stack::GameplayController* game() { return stack::GameplayController::Instance(); }
  /// Holds the sliding slab at `offset` from the top slab along its axis and taps.
  void StopAt(float offset) {
    stack::GameplayController* g = game();
    g->currentBlock->GetComponent<stack::BlockScript>()->speed = 0;
    Vector3 p = g->currentBlock->transform().position();
    const Vector3 base = g->baseBlock->transform().position();
    (g->xOrZ ? p.x : p.z) = (g->xOrZ ? base.x : base.z) + offset;
    g->currentBlock->transform().SetPosition(p);
    h_.Press(540, 300);
    h_.Release();
  }
};

TEST_F(StackMesh, ABoxShowsThreeFacesFarthestObjectsFirst) {
  Load("FreeStack");
  shell::WorldMeshes w = shell::MeshDrawList::Build();
  ASSERT_TRUE(w.gradient);
  // The pedestal and the bottom slab: three faces, two triangles each.
  ASSERT_EQ(w.meshes.size(), 2u);
  EXPECT_EQ(w.meshes[0].vertices.size(), 18u);
  EXPECT_EQ(w.meshes[1].vertices.size(), 18u);
  EXPECT_EQ(w.meshes[1].texture, "Stack/slab");  // the slab, nearer than the pedestal's centre
}

TEST_F(StackMesh, TheSlabsTopIsDrawnInItsColourOverTheGradient) {
  Load("FreeStack");
  Frames(2);
  // The free game's record write has no service here: its busy message (which dims the screen)
  // is not what this test looks at.
  if (auto* overlay = net::CanvasMessageManager::Instance) overlay->SetMessageActive(false);
  Frames(1);
  auto* base = game()->startBaseBlock;
  const engine::Color colour = base->GetComponent<engine::MeshRenderer>()->material->color();
  Shot shot = Snapshot();
  // The middle of the top face: the slab's colour, lit from above, on a white texture.
  const std::uint32_t top = shot.At(Seen({0, 0.25f, 0}));
  const std::uint32_t lit = Rgb({colour.r * 0.95f, colour.g * 0.95f, colour.b * 0.95f, 1});
  EXPECT_TRUE(Near(top, lit, 14)) << Hex(top) << " vs " << Hex(lit);
  // The two side faces the camera sees are darker than the top, and unlike each other.
  const std::uint32_t left = shot.At(Seen({-1.55f, 0, 0}) + Vector2{0, 0});
  const std::uint32_t front = shot.At(Seen({0, 0, -1.55f}));
  EXPECT_NE(left, front);
  EXPECT_LT(left & 0xFF, top & 0xFF);
  // The gradient: the screen's top and bottom edges differ, away from any mesh.
  EXPECT_NE(shot.At({20, 1900}), shot.At({20, 20}));
}

TEST_F(StackMesh, APlacedSlabCoversTheTopOfTheOneBelow) {
  Load("FreeStack");
  h_.Click("HomeScreen/Play");
  Frames(20);
  auto* g = game();
  g->currentBlock->GetComponent<stack::BlockScript>()->speed = 0;
  g->currentBlock->transform().SetPosition({0, 0.5f, 0});
  Click({540, 300});
  Frames(2);
  const engine::Color newest =
      g->baseBlock->GetComponent<engine::MeshRenderer>()->material->color();
  Shot shot = Snapshot();
  const std::uint32_t top = shot.At(Seen({0, 0.75f, 0}));
  EXPECT_TRUE(Near(top, Rgb({newest.r * 0.95f, newest.g * 0.95f, newest.b * 0.95f, 1}), 14))
      << Hex(top);
}

TEST_F(StackMesh, TheEndViewShowsTheWholeTowerUnderTheEndPanels) {
  for (int score : {10, 24, 50}) {
    SCOPED_TRACE(score);
    Load("FreeStack");
    h_.Get<stack::Freestackmanager>("Freestackmanager")->Winscore = 100000;
    h_.Click("HomeScreen/Play");
    h_.Wait(0.3);
    for (int i = 0; i < score; ++i) StopAt(0);
    StopAt(5);    // a miss ends the game
    h_.Wait(10);  // the camera has settled and the zoom is done
    ASSERT_TRUE(h_.IsShown("Canvas/diamondend"));

    // The corner of the bottom slab nearest the camera is the lowest point of the tower.
    const Vector2 corner =
        Seen(game()->startBaseBlock->transform().position() + Vector3{-1.5f, -0.25f, -1.5f});
    EXPECT_GT(corner.y, 0);
    EXPECT_GT(corner.x, 0);
    EXPECT_LT(corner.x, 1080);
    // Every corner of every slab of the tower is on screen and under the lowest end panel.
    float top = 0;
    std::vector<engine::GameObject*> tower = {game()->startBaseBlock};
    for (engine::GameObject* o : h_.Get<stack::ObjectPooler>("Gameplay")->pooledItemsList[0])
      if (o->activeSelf()) tower.push_back(o);
    ASSERT_EQ(tower.size(), static_cast<std::size_t>(score + 1));
    for (engine::GameObject* slab : tower)
      for (float cx : {-1.5f, 1.5f})
        for (float cy : {-0.25f, 0.25f})
          for (float cz : {-1.5f, 1.5f}) {
            const Vector2 p = Seen(slab->transform().position() + Vector3{cx, cy, cz});
            EXPECT_GE(p.y, corner.y - 0.01f);
            EXPECT_GE(p.x, 0);
            EXPECT_LE(p.x, 1080);
            top = std::max(top, p.y);
          }
    for (const char* panel : {"Canvas/diamondend", "Canvas/loosimg", "StackUI/GameOver/Best",
                              "StackUI/GameOver/Score", "StackUI/GameOver/Cash"})
      EXPECT_LT(top, RectOf(panel).y) << panel;
  }
}

}  // namespace
}  // namespace desktop_test
