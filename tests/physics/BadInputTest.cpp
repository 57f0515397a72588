// Values the physics refuses or clamps, and what the simulation does with them.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/physics/EdgeCollider2D.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody.h"
#include "physics/PhysicsScene.h"
#include "support/NamedCase.h"
#include "support/SceneHarness.h"

namespace {

using engine::GameObject;
using engine::Rigidbody2D;
using engine::Vector2;
using physics_test::Position;
using testing_support::PrintTo;

// Comparisons such as x <= 0 are false for NaN, so a check for negative sizes does not catch it;
// it needs cases of its own.
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr float kInf = std::numeric_limits<float>::infinity();

struct SizeCase {
  const char* name;
  std::function<void(GameObject*)> shape;  // gives a dynamic object its collider
  // Half the clamped height for a box and the full radius for a circle: 0.005 belongs to a box
  // 0.01 high, 0.01 to a circle of radius 0.01.
  float restingY;  // centre height once it lies on the ground (top at 0), skins aside
};

class TooSmallCollider : public ::testing::TestWithParam<SizeCase> {};

TEST_P(TooSmallCollider, IsClampedLoggedAndStillCollides) {
  testing_support::SceneHarness h;
  physics_test::Ground();
  GameObject* o = physics_test::Place("Bad", "Cube", {0, 2});
  // The body comes before the collider, so the bad shape is made for an object that is already
  // dynamic.
  o->AddComponent<Rigidbody2D>();
  GetParam().shape(o);

  // The fall from y = 2 takes about 0.64 s, which leaves more than a second to come to rest or to
  // sink through the ground.
  h.Wait(2);

  EXPECT_TRUE(h.logs().ContainsSubstring("clamped to")) << GetParam().name;
  // Lies on the ground, not under it; Box2D keeps polygons about 0.015 m apart.
  EXPECT_NEAR(Position(o).y, GetParam().restingY, 0.025f);
}

// The names become part of the test names, where GoogleTest accepts only letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(
    BadInput, TooSmallCollider,
    ::testing::Values(
        SizeCase{"BoxZeroWidth",
                 [](GameObject* o) {
                   // Only the width is bad. The height stays 1, so the centre rests at 0.5.
                   o->AddComponent<engine::BoxCollider2D>()->SetSize({0, 1});
                 },
                 0.5f},
        SizeCase{"BoxNegative",
                 [](GameObject* o) {
                   // A negative size is not taken as its absolute value: a height of 2 would rest
                   // at 1, far outside the tolerance.
                   o->AddComponent<engine::BoxCollider2D>()->SetSize({-1, -2});
                 },
                 0.005f},
        SizeCase{"BoxNaN",
                 [](GameObject* o) {
                   o->AddComponent<engine::BoxCollider2D>()->SetSize({1, kNaN});
                 },
                 0.005f},
        SizeCase{"ZeroScale",
                 [](GameObject* o) {
                   // The collider keeps its default size here; the zero comes from the scale, so
                   // the clamp has to act on the scaled size.
                   o->transform().localScale = {1, 0, 1};
                   o->AddComponent<engine::BoxCollider2D>();
                 },
                 0.005f},
        SizeCase{"CircleZero",
                 [](GameObject* o) { o->AddComponent<engine::CircleCollider2D>()->SetRadius(0); },
                 0.01f},
        SizeCase{"CircleNegative",
                 [](GameObject* o) { o->AddComponent<engine::CircleCollider2D>()->SetRadius(-3); },
                 0.01f},
        SizeCase{"EdgeOfOnePoint",
                 [](GameObject* o) {
                   // Two points in the same place make an edge of no length. It has no height
                   // either, hence a resting height of 0.
                   o->AddComponent<engine::EdgeCollider2D>()->SetPoints({{0, 0}, {0, 0}});
                 },
                 0.0f}),
    [](const auto& info) { return std::string(info.param.name); });

struct RefusedCase {
  const char* name;
  // Hands a bad value to a fresh ball (gravity scale 0, at rest at the origin) or the world.
  std::function<void(GameObject* ball)> hand;
};

class RefusedValue : public ::testing::TestWithParam<RefusedCase> {};

// Each case hands over one bad value, but the whole state is compared, so a value that leaks into
// another property or into the world's gravity fails too.
TEST_P(RefusedValue, IsLoggedAndChangesNothing) {
  testing_support::SceneHarness h;
  GameObject* ball = physics_test::Ball({0, 0});
  auto* rb = ball->GetComponent<Rigidbody2D>();
  // With gravity off for both bodies, any movement must come from the bad value.
  rb->SetGravityScale(0);
  // The ball carries a 2D and a 3D body, so one setup serves the cases for both kinds of physics.
  auto* body3d = ball->AddComponent<engine::Rigidbody>();
  body3d->SetUseGravity(false);
  // Drops what the setup logged, so that "refused" can only come from the call under test or the
  // steps after it.
  h.logs().Clear();

  GetParam().hand(ball);
  // Some values, a force for one, take effect only in a later step. Waiting shows whether a bad
  // one was kept and used after all.
  h.Wait(0.5);

  EXPECT_TRUE(h.logs().ContainsSubstring("refused")) << GetParam().name;
  // Exact comparison is enough, since nothing may have changed, and it also catches a stored NaN,
  // which equals nothing.
  EXPECT_EQ(rb->velocity(), (Vector2{0, 0}));
  EXPECT_EQ(rb->angularVelocity(), 0);
  EXPECT_EQ(rb->mass(), 1);
  EXPECT_EQ(rb->gravityScale(), 0);
  EXPECT_EQ(engine::Physics2D::gravity(), (Vector2{0, -9.81f}));
  EXPECT_EQ(engine::Physics::gravity(), (engine::Vector3{0, -9.81f, 0}));
  EXPECT_EQ(body3d->velocity(), (engine::Vector3{}));
  EXPECT_EQ(body3d->angularVelocity(), (engine::Vector3{}));
  EXPECT_EQ(ball->GetComponent<engine::Collider2D>()->offset(), (Vector2{0, 0}));
  engine::Vector3 p = ball->transform().position();
  EXPECT_TRUE(std::isfinite(p.x) && std::isfinite(p.y)) << GetParam().name;
  EXPECT_NEAR(p.x, 0, 1e-6f);
  EXPECT_NEAR(p.y, 0, 1e-6f);
}

// Gives the two gravity cases a use for their ball parameter, as their value goes to the world
// instead. The comma operator there discards the result.
GameObject* Ignore(GameObject* o) {
  return o;
}

INSTANTIATE_TEST_SUITE_P(
    BadInput, RefusedValue,
    ::testing::Values(
        RefusedCase{"VelocityNaN",
                    [](GameObject* b) {
                      b->GetComponent<Rigidbody2D>()->SetVelocity({kNaN, 0});
                    }},
        RefusedCase{"VelocityInfinite",
                    [](GameObject* b) {
                      b->GetComponent<Rigidbody2D>()->SetVelocity({0, -kInf});
                    }},
        RefusedCase{"ForceNaN",
                    [](GameObject* b) {
                      // Only x is bad, but the valid y of 1 must be dropped with it: the velocity
                      // has to stay (0, 0), so a vector is refused as a whole.
                      b->GetComponent<Rigidbody2D>()->AddForce({kNaN, 1});
                    }},
        RefusedCase{
            "ImpulseInfinite",
            [](GameObject* b) {
              // Impulse takes a different mode from the force case above, so both ways of pushing
              // a body are covered.
              b->GetComponent<Rigidbody2D>()->AddForce({kInf, 0}, engine::ForceMode2D::Impulse);
            }},
        RefusedCase{
            "AngularVelocityInfinite",
            [](GameObject* b) { b->GetComponent<Rigidbody2D>()->SetAngularVelocity(kInf); }},
        RefusedCase{"MassNaN",
                    [](GameObject* b) { b->GetComponent<Rigidbody2D>()->SetMass(kNaN); }},
        RefusedCase{"GravityScaleNaN",
                    [](GameObject* b) { b->GetComponent<Rigidbody2D>()->SetGravityScale(kNaN); }},
        RefusedCase{"Gravity2DNaN",
                    [](GameObject* b) {
                      Ignore(b), engine::Physics2D::SetGravity({0, kNaN});
                    }},
        RefusedCase{"Gravity3DInfinite",
                    [](GameObject* b) {
                      Ignore(b), engine::Physics::SetGravity({kInf, 0, 0});
                    }},
        RefusedCase{"Velocity3DNaN",
                    [](GameObject* b) {
                      b->GetComponent<engine::Rigidbody>()->SetVelocity({0, kNaN, 0});
                    }},
        RefusedCase{"AngularVelocity3DInfinite",
                    [](GameObject* b) {
                      b->GetComponent<engine::Rigidbody>()->SetAngularVelocity({0, 0, kInf});
                    }},
        RefusedCase{"OffsetNaN",
                    [](GameObject* b) {
                      b->GetComponent<engine::Collider2D>()->SetOffset({kNaN, 0});
                    }},
        RefusedCase{"TransformNaN",
                    [](GameObject* b) {
                      // Goes in through the transform rather than a physics component; the
                      // position must still read as the origin afterwards.
                      b->transform().SetPosition({kNaN, 0, 0});
                    }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(BadInput, NonPositiveMassIsClampedAndLogged) {
  testing_support::SceneHarness h;
  auto* rb = physics_test::Ball({0, 0})->GetComponent<Rigidbody2D>();
  rb->SetMass(0);
  EXPECT_TRUE(h.logs().ContainsSubstring("clamped to"));
  EXPECT_GT(rb->mass(), 0);
  // Tells clamping from refusing: a refused 0 would have left the mass at 1. The bound above rules
  // out a stored 0.
  EXPECT_LT(rb->mass(), 1e-3f);
}

}  // namespace
