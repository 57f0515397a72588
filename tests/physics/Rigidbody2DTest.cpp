// Rigid bodies of the 2D physics, played on the frame loop.

#include <gtest/gtest.h>

#include "engine/Object.h"
#include "engine/Time.h"
#include "engine/physics/Physics2D.h"
#include "physics/PhysicsScene.h"
#include "support/NamedCase.h"
#include "support/SceneHarness.h"

namespace {

using engine::GameObject;
using engine::Rigidbody2D;
using engine::RigidbodyType2D;
using physics_test::Ball;
using physics_test::Box;
using physics_test::ContactRecorder;
using physics_test::Ground;
using physics_test::Position;
using physics_test::Speed;
using testing_support::PrintTo;

TEST(Rigidbody2D, TenStackedBoxesSettleWithinThreeSeconds) {
  testing_support::SceneHarness h;
  Ground();
  std::vector<GameObject*> boxes;
  // The boxes are 1 m high with centres 1.01 m apart, so each starts 0.01 m clear of the one
  // below. The top one starts at 0.5 + 9 * 1.01 = 9.59 and must settle near 9.5.
  for (int i = 0; i < 10; ++i)
    boxes.push_back(Box("Box" + std::to_string(i), {0, 0.5f + 1.01f * i}));

  h.Wait(3);

  for (int i = 0; i < 10; ++i) {
    SCOPED_TRACE(boxes[i]->name);
    EXPECT_LT(Speed(boxes[i]), 0.05f);
    EXPECT_NEAR(Position(boxes[i]).x, 0, 0.05f);
    EXPECT_NEAR(Position(boxes[i]).y, 0.5f + i, 0.1f);
  }
}

// A cube resting on the ground is frozen the way the tower freezes its old cubes.
class FrozenCube : public ::testing::Test {
 protected:
  void SetUp() override {
    ground = Ground();
    cube = Box("Frozen", {0, 0.5f}, RigidbodyType2D::Dynamic, {1, 1}, "Dead");
    // The cube needs time to come to rest first, so that restingAt is a settled position and later
    // movement can be blamed on the freezing.
    h.Wait(1);
    restingAt = Position(cube);
    // Only the Rigidbody2D goes; the collider stays on the object and carries on as a static
    // shape.
    engine::Object::Destroy(cube->GetComponent<Rigidbody2D>());
    // The destroyed component is gone once this frame has been played, which the test below
    // asserts before anything else.
    h.Frames(1);
  }

  // As a member it is constructed before SetUp and lives through the test body, so the second
  // played in SetUp and the test's own waits belong to one scene.
  testing_support::SceneHarness h;
  GameObject* ground = nullptr;
  GameObject* cube = nullptr;
  engine::Vector2 restingAt;
};

TEST_F(FrozenCube, StaysPutAndStillStopsAFallingBox) {
  ASSERT_EQ(cube->GetComponent<Rigidbody2D>(), nullptr);
  EXPECT_EQ(cube->GetComponent<engine::Collider2D>()->attachedRigidbody(), nullptr);
  ground->SetActive(false);  // nothing holds it up now but itself
  GameObject* falling = Box("Falling", {0, 4});
  auto* seen = falling->AddComponent<ContactRecorder>();

  h.Wait(2);

  EXPECT_NEAR(Position(cube).x, restingAt.x, 1e-4f);
  EXPECT_NEAR(Position(cube).y, restingAt.y, 1e-4f);
  // Exactly one touch, and with the cube: the ground's tag "Floor" would show that the box had got
  // past it.
  EXPECT_EQ(seen->collisionTags, std::vector<std::string>{"Dead"});
  // Both boxes are 1 m high, so the centres of a resting pair are 1 m apart.
  EXPECT_NEAR(Position(falling).y, restingAt.y + 1, 0.05f);
  EXPECT_LT(Speed(falling), 0.05f);
}

TEST(Rigidbody2D, FreezingTheCubeUnderAnotherReportsNoNewTouch) {
  testing_support::SceneHarness h;
  Ground();
  GameObject* lower = Box("Lower", {0, 0.5f});
  GameObject* upper = Box("Upper", {0, 1.5f});
  auto* upperSeen = upper->AddComponent<ContactRecorder>();
  auto* lowerSeen = lower->AddComponent<ContactRecorder>();
  h.Wait(1);
  ASSERT_EQ(upperSeen->collisionTags.size(), 1u);
  // The lower cube touches both the ground and the upper cube, so its count is compared with
  // itself before the freeze instead of with a fixed number.
  const std::size_t lowerBefore = lowerSeen->collisionTags.size();
  const engine::Vector2 upperAt = Position(upper);
  const engine::Vector2 lowerAt = Position(lower);

  // The cubes stay in touch while the lower one's collider changes from a dynamic body to a static
  // one. That swap must not reach either recorder as a new OnCollisionEnter2D.
  engine::Object::Destroy(lower->GetComponent<Rigidbody2D>());
  h.Wait(1);

  EXPECT_EQ(upperSeen->collisionTags.size(), 1u);
  EXPECT_EQ(lowerSeen->collisionTags.size(), lowerBefore);
  EXPECT_NEAR(Position(lower).y, lowerAt.y, 1e-6f);
  // The upper cube settles afresh on the new static shape, within Box2D's contact slop.
  EXPECT_NEAR(Position(upper).y, upperAt.y, 0.005f);
  EXPECT_LT(Speed(upper), 0.05f);
}

TEST(Rigidbody2D, ARigidbodyAddedLaterTakesTheObjectsColliderAlong) {
  testing_support::SceneHarness h;
  Ground();
  GameObject* box = physics_test::Place("Box", "Cube", {0, 3});
  box->AddComponent<engine::BoxCollider2D>();
  h.Wait(0.5);
  // A collider without a Rigidbody2D is static, so half a second of gravity must leave it at its
  // height. This shows that the later fall comes from the added body.
  ASSERT_NEAR(Position(box).y, 3, 1e-6f);

  box->AddComponent<Rigidbody2D>();
  h.Wait(2);

  // The 1 m box falls 2.5 m, which takes about 0.7 s, and rests with its centre half its height
  // above the ground. Had the collider stayed behind, the body would have had nothing to land
  // with.
  EXPECT_NEAR(Position(box).y, 0.5f, 0.02f);
}

struct ForceCase {
  const char* name;
  engine::ForceMode2D mode;
  float expectedVelocityX;  // for a force of (10, 0) on 2 kg with a fixed step of 0.02 s
};

class AddForce : public ::testing::TestWithParam<ForceCase> {};

TEST_P(AddForce, ChangesTheVelocityAsTheModeSays) {
  testing_support::SceneHarness h;
  GameObject* box = Box("Box", {0, 0});
  auto* rb = box->GetComponent<Rigidbody2D>();
  rb->SetGravityScale(0);
  rb->SetMass(2);

  // The call is made once. Force acts for a single step, giving 10 / 2 * 0.02 = 0.1 m/s, while
  // Impulse ignores the step length and gives 10 / 2 = 5 m/s. With gravity off the speed then
  // stays constant.
  rb->AddForce({10, 0}, GetParam().mode);
  h.Wait(1);

  EXPECT_NEAR(rb->velocity().x, GetParam().expectedVelocityX, 1e-5f);
  // After one second at constant speed the distance in metres equals the speed. The 5% margin is
  // worth two and a half steps of 0.02 s, so the test does not depend on the exact step count.
  EXPECT_NEAR(Position(box).x, GetParam().expectedVelocityX * 1.0f,
              0.05f * GetParam().expectedVelocityX);
  EXPECT_NEAR(Position(box).y, 0, 1e-6f);
}

INSTANTIATE_TEST_SUITE_P(Rigidbody2D, AddForce,
                         ::testing::Values(ForceCase{"Force", engine::ForceMode2D::Force, 0.1f},
                                           ForceCase{"Impulse", engine::ForceMode2D::Impulse,
                                                     5.0f}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Rigidbody2D, ForcesDoNotMoveKinematicBodies) {
  testing_support::SceneHarness h;
  auto* rb = Box("Box", {0, 0}, RigidbodyType2D::Kinematic)->GetComponent<Rigidbody2D>();
  // An impulse would change a dynamic body's velocity at once, so a speed of exactly zero shows
  // that the body ignored it.
  rb->AddForce({10, 0}, engine::ForceMode2D::Impulse);
  h.Wait(0.5);
  EXPECT_EQ(rb->velocity().x, 0);
  EXPECT_NEAR(Position(rb->gameObject()).x, 0, 1e-6f);
}

TEST(Rigidbody2D, KinematicBodyMovesWithItsVelocityNotGravity) {
  testing_support::SceneHarness h;
  GameObject* box = Box("Box", {0, 0}, RigidbodyType2D::Kinematic);
  box->GetComponent<Rigidbody2D>()->SetVelocity({2, 0});
  h.Wait(1);
  // 2 m/s for 1 s is 2 m; the margin is just over the 0.04 m covered in one step.
  EXPECT_NEAR(Position(box).x, 2, 0.05f);
  EXPECT_NEAR(Position(box).y, 0, 1e-6f);
}

struct Platform {
  const char* name;
  // A function, because the parameters are built before any test runs; the object itself has to be
  // made inside the test's own SceneHarness.
  std::function<GameObject*()> make;
};

class MovedByTransform : public ::testing::TestWithParam<Platform> {};

TEST_P(MovedByTransform, BlocksWhereTheTransformPutsIt) {
  testing_support::SceneHarness h;
  GameObject* platform = GetParam().make();
  // Some steps are played with the platform at its old place first, so the write below has to move
  // a body already in use, not merely set where a new one starts.
  h.Wait(0.2);
  platform->transform().SetPosition({10, -2});
  // The platform was 4 m wide around x = 0, so at x = 10 the ball can land only if the collider
  // really moved there.
  GameObject* ball = Ball({10, 2});

  h.Wait(2);

  EXPECT_NEAR(Position(platform).x, 10, 1e-6f);
  EXPECT_NEAR(Position(platform).y, -2, 1e-6f);
  EXPECT_NEAR(Position(ball).y, -2 + 0.5f + 0.25f, 0.02f);
}

// All three variants begin as the same 4 by 1 m box at the origin: Ground with its top at 0.5 has
// its centre at 0.5 - 0.5 = 0.
INSTANTIATE_TEST_SUITE_P(
    Rigidbody2D, MovedByTransform,
    ::testing::Values(Platform{"Kinematic",
                               [] {
                                 return Box("Platform", {0, 0}, RigidbodyType2D::Kinematic, {4, 1});
                               }},
                      Platform{"StaticBody",
                               [] {
                                 return Box("Platform", {0, 0}, RigidbodyType2D::Static, {4, 1});
                               }},
                      Platform{"NoRigidbody", [] { return Ground("Platform", 0.5f, 0, 4); }}),
    [](const auto& info) { return std::string(info.param.name); });

// A collider under a holder, placed anew by one write somewhere up its chain: each write moves
// the collider's body, whichever Transform of the chain it touches.
struct ChainWrite {
  const char* name;
  std::function<void(GameObject* holder, GameObject* platform)> write;
  engine::Vector2 platformAt;  // where the platform's centre is afterwards
};

class MovedThroughItsChain : public ::testing::TestWithParam<ChainWrite> {};

TEST_P(MovedThroughItsChain, BlocksWhereTheChainPutsIt) {
  testing_support::SceneHarness h;
  GameObject* holder = GameObject::Create("Holder");
  GameObject* platform = Ground("Platform", 2.5f, 5, 4);  // centre (5, 2)
  // The holder is still at the origin, unturned and unscaled, so the platform's local position is
  // (5, 2) as well. The expected centres of the cases below all start from that.
  platform->SetParent(holder);
  h.Wait(0.2);
  GetParam().write(holder, platform);
  const engine::Vector2 at = GetParam().platformAt;
  // The ball starts 3 m above the expected centre, so it comes to rest there only if the collider
  // followed the write, whichever Transform was written.
  GameObject* ball = Ball({at.x, at.y + 3});

  h.Wait(2);

  EXPECT_NEAR(Position(ball).x, at.x, 0.02f);
  EXPECT_NEAR(Position(ball).y, at.y + 0.5f + 0.25f, 0.02f);
}

INSTANTIATE_TEST_SUITE_P(
    Rigidbody2D, MovedThroughItsChain,
    ::testing::Values(
        ChainWrite{"OwnLocalPosition",
                   [](GameObject*, GameObject* p) {
                     // The holder stays at the origin, so the new local position is also the world
                     // position.
                     p->transform().localPosition = {-6, -1, 0};
                   },
                   {-6, -1}},
        ChainWrite{"HolderLocalPosition",
                   [](GameObject* holder, GameObject*) {
                     // The holder's offset adds to the local position: (3, -4) + (5, 2) = (8, -2).
                     holder->transform().localPosition = {3, -4, 0};
                   },
                   {8, -2}},
        ChainWrite{
            "HolderTurnedHalfWay",
            [](GameObject* holder, GameObject*) {
              // Half a turn about z negates x and y, taking (5, 2) to (-5, -2).
              holder->transform().localRotation = engine::Quaternion::AngleAxis(180, {0, 0, 1});
            },
            {-5, -2}},
        ChainWrite{"HolderWidened",
                   [](GameObject* holder, GameObject*) {
                     // Doubling the holder's x scale doubles the platform's offset along x, from 5
                     // to 10, and leaves y at 2.
                     holder->transform().localScale = {2, 1, 1};
                   },
                   {10, 2}},
        ChainWrite{"MovedUnderAnotherHolder",
                   [](GameObject*, GameObject* p) {
                     GameObject* other = GameObject::Create("Other");
                     other->transform().localPosition = {-20, -3, 0};
                     // With false the platform keeps its local position (5, 2) instead of its
                     // world position, so it ends at (-20, -3) + (5, 2) = (-15, -1).
                     p->SetParent(other, false);
                   },
                   {-15, -1}}),
    [](const auto& info) { return std::string(info.param.name); });

// A plank turned by its Transform, over and over and back to where it was: each turn reaches its
// body, so a ball dropped beside its middle lands on it when it lies flat and falls past when it
// stands.
TEST(Rigidbody2D, AStaticBodyFollowsEveryTurnOfItsTransform) {
  struct Turn {
    float degrees;
    bool blocks;
  };
  // Lying flat, the 4 by 0.5 m plank reaches from x = -2 to 2, under the ball at 1.5. Standing, it
  // reaches only to x = 0.25, and the ball's near edge at 1.25 falls clear. Flat and standing
  // alternate, so a turn that failed to reach the body would give the previous answer and fail.
  const Turn turns[] = {{90, false}, {0, true}, {90, false}, {180, true}, {-90, false}, {0, true}};
  testing_support::SceneHarness h;
  GameObject* plank = Box("Plank", {0, 0}, RigidbodyType2D::Static, {4, 0.5f});
  h.Wait(0.2);
  for (const Turn& turn : turns) {
    SCOPED_TRACE(turn.degrees);
    plank->transform().SetRotation(engine::Quaternion::AngleAxis(turn.degrees, {0, 0, 1}));
    GameObject* ball = Ball({1.5f, 1});
    h.Wait(1.5);
    if (turn.blocks)
      EXPECT_NEAR(Position(ball).y, 0.25f + 0.25f, 0.02f);
    else
      EXPECT_LT(Position(ball).y, -3);
    // The ball is taken out so that the next one meets nothing but the plank.
    engine::Object::Destroy(ball);
  }
}

struct FallCase {
  const char* name;
  engine::Vector2 gravity;
  float gravityScale;
  float expectedDrop;  // after 1 s; the integrator moves by the new velocity each step
};

class Falling : public ::testing::TestWithParam<FallCase> {};

TEST_P(Falling, FollowsGravityTimesScale) {
  testing_support::SceneHarness h;
  engine::Physics2D::SetGravity(GetParam().gravity);
  // There is no ground in this scene, so the fall is never interrupted.
  GameObject* ball = Ball({0, 100});
  ball->GetComponent<Rigidbody2D>()->SetGravityScale(GetParam().gravityScale);

  h.Wait(1);

  // The margin is tight enough to tell the stepped sum from the continuous formula: under 9.81 the
  // steps give 5.003 m, while half g t squared gives 4.905 m. One step more would add about 0.2 m,
  // so the wait must play exactly 50 steps.
  EXPECT_NEAR(100 - Position(ball).y, GetParam().expectedDrop, 0.01f);
}

// 50 steps of 0.02 s under g: the drop is g * 0.02² * (1 + 2 + ... + 50) = 0.51 g.
INSTANTIATE_TEST_SUITE_P(Rigidbody2D, Falling,
                         ::testing::Values(FallCase{"Default", {0, -9.81f}, 1, 0.51f * 9.81f},
                                           FallCase{"DoubleScale", {0, -9.81f}, 2, 1.02f * 9.81f},
                                           FallCase{"ZeroScale", {0, -9.81f}, 0, 0},
                                           FallCase{"NoGravity", {0, 0}, 1, 0},
                                           FallCase{"Stronger", {0, -20}, 1, 0.51f * 20}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Rigidbody2D, NotSimulatedNeitherMovesNorCollides) {
  testing_support::SceneHarness h;
  GameObject* held = Box("Held", {0, 0}, RigidbodyType2D::Dynamic, {4, 1});
  // Switching simulation off has to silence the collider as well as the motion, which is why the
  // ball is dropped straight onto the box.
  held->GetComponent<Rigidbody2D>()->SetSimulated(false);
  auto* heldSeen = held->AddComponent<ContactRecorder>();
  GameObject* ball = Ball({0, 2});

  h.Wait(1);

  EXPECT_NEAR(Position(held).y, 0, 1e-6f);
  EXPECT_LT(Position(ball).y, -1);  // fell through
  EXPECT_EQ(heldSeen->total(), 0u);

  held->GetComponent<Rigidbody2D>()->SetSimulated(true);
  // Half a second is 25 steps, enough for a drop of about 1.27 m from rest, well past the 0.5 m
  // asked for.
  h.Wait(0.5);
  EXPECT_LT(Position(held).y, -0.5f);  // falls now
}

TEST(Rigidbody2D, AngularVelocityIsInDegreesPerSecond) {
  testing_support::SceneHarness h;
  GameObject* box = Box("Spinner", {0, 0});
  auto* rb = box->GetComponent<Rigidbody2D>();
  rb->SetGravityScale(0);
  rb->SetAngularVelocity(90);

  h.Wait(1);

  EXPECT_NEAR(rb->angularVelocity(), 90, 1e-3f);
  // 90 degrees per second for one second is a quarter turn. A single step turns 1.8 degrees, so
  // the 0.5 margin also catches a step too many or too few.
  EXPECT_NEAR(box->transform().eulerAngles().z, 90, 0.5f);
}

}  // namespace
