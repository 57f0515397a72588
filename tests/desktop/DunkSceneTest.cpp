// The dunk scene in the window: its ball and baskets on screen where the camera sees them, and a
// mouse drag that throws the ball.
#include <gtest/gtest.h>

#include "desktop/DesktopFixture.h"
#include "engine/Camera.h"
#include "engine/Object.h"
#include "engine/physics/Rigidbody2D.h"

namespace desktop_test {
namespace {

class DunkSceneTest : public DesktopTest {
 protected:
  void SetUp() override {
    Load("Dunk");
    Frames(2);
  }
  engine::Vector2 Seen(engine::Vector3 world) {
    return static_cast<engine::Vector2>(engine::Camera::main()->WorldToScreenPoint(world));
  }
  // Pixels of a colour family in a square of the screen around a point.
  int CountAround(const Shot& shot, engine::Vector2 at, float half, std::uint32_t colour,
                  int tolerance) {
    int n = 0;
    for (float y = at.y - half; y <= at.y + half; y += 1)
      for (float x = at.x - half; x <= at.x + half; x += 1)
        n += Near(shot.At({x, y}), colour, tolerance) ? 1 : 0;
    return n;
  }
};

TEST_F(DunkSceneTest, TheBallAndTheBasketsAreDrawnWhereTheCameraSeesThem) {
  Shot shot = Snapshot();
  engine::GameObject* ball = engine::Object::Find("Ball");
  ASSERT_NE(ball, nullptr);
  EXPECT_GT(CountAround(shot, Seen(ball->transform().position()), 20, 0xe8742a, 40), 200)
      << "the orange ball";
  std::vector<engine::GameObject*> baskets = engine::Object::FindGameObjectsWithTag("basket");
  ASSERT_FALSE(baskets.empty());
  int drawn = 0;
  for (engine::GameObject* b : baskets)
    if (CountAround(shot, Seen(b->transform().position()), 60, 0xe63946, 50) > 50) ++drawn;
  EXPECT_GT(drawn, 0) << "a red basket rim in view";
}

TEST_F(DunkSceneTest, AMouseDragThrowsTheBall) {
  engine::GameObject* ball = engine::Object::Find("Ball");
  engine::Vector3 before = ball->transform().position();
  Down({540, 900});
  Frames(1);
  for (int i = 1; i <= 5; ++i) {
    Move({540 - 8.4f * i, 900 - 82.0f * i});
    Frames(1);
  }
  Up({498, 490});
  Frames(20);
  engine::Vector3 after = ball->transform().position();
  EXPECT_GT(after.y - before.y, 0.5f) << "the ball flies up";
  EXPECT_GT(after.x, before.x) << "and to the right, against the drag";
}

}  // namespace
}  // namespace desktop_test
