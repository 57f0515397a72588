// World objects through the main camera, and the pointer's way from window pixels to the
// engine, bars beside a letterboxed canvas included.
#include <SDL.h>
#include <gtest/gtest.h>

#include "desktop/DesktopFixture.h"
#include "desktop/TestScenes.h"
#include "engine/Camera.h"
#include "engine/Object.h"

namespace desktop_test {
namespace {

class WorldTest : public DesktopTest {
 protected:
  void SetUp() override { Load("World"); }
  engine::Vector2 Seen(engine::Vector3 world) {
    return static_cast<engine::Vector2>(engine::Camera::main()->WorldToScreenPoint(world));
  }
  PointerLog& pointer() { return *engine::Object::Find("Pointer")->GetComponent<PointerLog>(); }
};

constexpr std::uint32_t kBall = 0xffe61a, kWood = 0x994d1a, kSky = 0x1a1a26;

TEST_F(WorldTest, SpritesAreDrawnWhereTheCameraSeesThem) {
  engine::Vector2 ball = Seen({-2, 4, 0});
  EXPECT_TRUE(Near(Snapshot().At(ball), kBall, 2)) << Hex(Snapshot().At(ball));
  // A plank 3 by 0.5 units turned a quarter: upright.
  EXPECT_TRUE(Near(Snapshot().At(Seen({1, -0.9f, 0})), kWood, 2));
  EXPECT_TRUE(Near(Snapshot().At(Seen({2.2f, -2, 0})), kSky, 2));

  engine::Object::Find("Main Camera")->transform().localPosition.x -= 1;
  Frames(1);
  engine::Vector2 moved = Seen({-2, 4, 0});
  EXPECT_NEAR(moved.x - ball.x, 192, 0.01);  // one unit is 1920 / (2 * 5) pixels
  EXPECT_TRUE(Near(Snapshot().At(moved), kBall, 2));
  EXPECT_TRUE(Near(Snapshot().At(ball), kSky, 2));
}

TEST_F(WorldTest, AMouseDragReachesTheEnginesPointer) {
  const engine::Vector2 a{300, 500}, b{400, 800}, c{540, 1200};
  Down(a);
  Frames(1);
  Move(b);
  Frames(1);
  Move(c);
  Frames(1);
  Up(c);
  Frames(1);
  auto near = [](engine::Vector2 p, engine::Vector2 q) {
    return engine::Vector2::Distance(p, q) < 1.5f;
  };
  ASSERT_EQ(pointer().downs.size(), 1u);
  EXPECT_TRUE(near(pointer().downs[0], a));
  ASSERT_EQ(pointer().held.size(), 4u);  // held in the frame of its release too
  EXPECT_TRUE(near(pointer().held[1], b));
  EXPECT_TRUE(near(pointer().held[2], c));
  ASSERT_EQ(pointer().ups.size(), 1u);
  EXPECT_TRUE(near(pointer().ups[0], c));
}

TEST_F(WorldTest, AWideWindowLetterboxesTheCanvasAndItsBarsTakeNoPresses) {
  SDL_SetWindowSize(app_->window().window(), 700, 960);  // half scale, 80-pixel bars
  Frames(1);
  int x = 0, y = 0;
  app_->window().ToWindow({540, 960}, x, y);
  EXPECT_EQ(x, 80 + 270);
  EXPECT_EQ(y, 480);
  DownAtWindow(40, 480);  // on the left bar
  Frames(1);
  EXPECT_TRUE(pointer().downs.empty());
  DownAtWindow(80, 959);  // the canvas's lower-left pixel
  Frames(1);
  ASSERT_EQ(pointer().downs.size(), 1u);
  EXPECT_NEAR(pointer().downs[0].x, 1, 0.01);
  EXPECT_NEAR(pointer().downs[0].y, 1, 0.01);
}

}  // namespace
}  // namespace desktop_test
