// 3D bodies: falling, turning and kinematic switching, and contacts with boxes, played on the
// frame loop.

#include <gtest/gtest.h>

#include <cmath>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "support/SceneHarness.h"

namespace {

using engine::GameObject;
using engine::Rigidbody;
using engine::Vector3;

// Each test creates its SceneHarness before calling this, and the body is reached afterwards
// through the returned component. The default height of 10 leaves room for a one-second fall of
// about 5.
Rigidbody* Piece(Vector3 at = {0, 10, 0}) {
  GameObject* o = GameObject::Create("Piece");
  o->transform().SetPosition(at);
  return o->AddComponent<Rigidbody>();
}

TEST(Rigidbody3D, DynamicBodyFallsUnderGravity) {
  testing_support::SceneHarness h;
  Rigidbody* rb = Piece();
  // The sideways speed shows that gravity changes only its own axis: x must advance by 1 * 1 s = 1
  // while y falls.
  rb->SetVelocity({1, 0, 0});

  h.Wait(1);

  // 50 steps of 0.02 s: v = g, drop = g * 0.02² * (1 + ... + 50) = 0.51 g.
  EXPECT_NEAR(rb->velocity().y, -9.81f, 1e-3f);
  Vector3 p = rb->transform().position();
  // The sum starts at 1 because a step's gain in speed already counts in that step's move: 0.0004
  // * 1275 = 0.51. Moving first and speeding up afterwards would sum 0 to 49, giving 0.49 g. The
  // body would then end about 0.2 higher, far outside the tolerance.
  EXPECT_NEAR(p.y, 10 - 0.51f * 9.81f, 1e-3f);
  EXPECT_NEAR(p.x, 1, 1e-4f);
  EXPECT_NEAR(p.z, 0, 1e-6f);
}

TEST(Rigidbody3D, FollowsTheGravitySetting) {
  testing_support::SceneHarness h;
  // Gravity points along z alone, so a downward pull fixed in the code would show up in the height
  // check below.
  engine::Physics::SetGravity({0, 0, -2});
  Rigidbody* rb = Piece();
  h.Wait(1);
  EXPECT_NEAR(rb->velocity().z, -2, 1e-4f);
  EXPECT_NEAR(rb->transform().position().y, 10, 1e-6f);
}

TEST(Rigidbody3D, TurnsByItsAngularVelocity) {
  testing_support::SceneHarness h;
  Rigidbody* rb = Piece();
  // With gravity off, the height check at the end shows that turning alone does not shift the
  // body.
  rb->SetUseGravity(false);
  rb->SetAngularVelocity({0, 0, engine::Mathf::PI / 2});  // a quarter turn per second

  h.Wait(1);

  EXPECT_NEAR(rb->transform().eulerAngles().z, 90, 0.1f);
  EXPECT_NEAR(rb->transform().position().y, 10, 1e-6f);
}

TEST(Rigidbody3D, KinematicBodyStaysWhereItsTransformPutsIt) {
  testing_support::SceneHarness h;
  Rigidbody* rb = Piece();
  rb->SetIsKinematic(true);
  h.Wait(0.5);
  EXPECT_EQ(rb->transform().position(), (Vector3{0, 10, 0}));
  // The move is made through the transform, not the body. The second wait shows that no pose
  // remembered by the body is written back over it.
  rb->transform().SetPosition({3, 4, 5});
  h.Wait(0.5);
  EXPECT_EQ(rb->transform().position(), (Vector3{3, 4, 5}));
}

TEST(Rigidbody3D, BecomingKinematicStopsItAndADropStartsFromRest) {
  testing_support::SceneHarness h;
  Rigidbody* rb = Piece();
  h.Wait(1);
  rb->SetIsKinematic(true);
  // Checked with no frame in between: the switch itself must clear the speed of about -9.81, not a
  // later step.
  EXPECT_EQ(rb->velocity(), Vector3{});
  const Vector3 stoppedAt = rb->transform().position();
  h.Wait(0.5);
  EXPECT_EQ(rb->transform().position(), stoppedAt);

  rb->SetIsKinematic(false);
  h.Wait(0.1);  // 5 steps from rest
  // 5 * 0.02 * 9.81 = 0.981. Had the speed of the first fall been kept, this would read about
  // -10.8.
  EXPECT_NEAR(rb->velocity().y, -5 * 0.02f * 9.81f, 1e-4f);
}

TEST(Rigidbody3D, DisabledOrInactiveBodiesDoNotMove) {
  testing_support::SceneHarness h;
  Rigidbody* disabled = Piece();
  // The two bodies are stopped at different levels: here the component is disabled, below the
  // whole object is inactive.
  disabled->SetEnabled(false);
  Rigidbody* hidden = Piece();
  hidden->gameObject()->SetActive(false);
  h.Wait(0.5);
  EXPECT_EQ(disabled->transform().position(), (Vector3{0, 10, 0}));
  EXPECT_EQ(hidden->transform().position(), (Vector3{0, 10, 0}));
}

}  // namespace

// Contacts: a box body with a BoxCollider meets the fixed boxes (colliders without a body).
namespace {

engine::BoxCollider* FixedBox(Vector3 at, Vector3 scale) {
  GameObject* o = GameObject::Create("Fixed");
  o->transform().SetPosition(at);
  // The scale alone sets the size of the box: {4, 1, 4} at the origin reaches from -2 to 2 in x
  // and z, with its top at y = 0.5.
  o->transform().localScale = scale;
  return o->AddComponent<engine::BoxCollider>();
}

Rigidbody* BoxBody(Vector3 at) {
  Rigidbody* rb = Piece(at);
  rb->gameObject()->AddComponent<engine::BoxCollider>();
  return rb;
}

}  // namespace

TEST(Rigidbody3D, ABoxBodyRestsOnFixedBoxesOrFallsPastThem) {
  struct Case {
    const char* name;
    Vector3 fixedScale;
    Vector3 start;  // of a 1 x 0.5 x 1 body; the fixed box's top is at y = 0.5
    bool withCollider;
    // The height of the body's centre at rest: the top at 0.5 plus half the body's height of 0.5
    // gives 0.75.
    float restY;  // NAN: falls past
  };
  // The edge is at x = 2 and the body is 1 wide. Started at 1.75 it covers 1.25 to 2.25, so its
  // centre is still supported; at 2.25 it covers 1.75 to 2.75 and its centre is past the edge. At
  // 3 it starts at 2.5 and never overlaps the box.
  const Case cases[] = {
      {"dropped onto the middle", {4, 1, 4}, {0, 3, 0}, true, 0.75f},
      {"on a box made wide by its scale", {4, 1, 4}, {1.5f, 3, 1.5f}, true, 0.75f},
      {"a quarter over the edge stays", {4, 1, 4}, {1.75f, 1, 0}, true, 0.75f},
      {"three quarters over the edge tips off", {4, 1, 4}, {2.25f, 1, 0}, true, NAN},
      {"beside it", {4, 1, 4}, {3, 3, 0}, true, NAN},
      {"without a collider it passes through", {4, 1, 4}, {0, 3, 0}, false, NAN},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    testing_support::SceneHarness h;
    FixedBox({0, 0, 0}, c.fixedScale);
    Rigidbody* rb = c.withCollider ? BoxBody(c.start) : Piece(c.start);
    // Set after the collider was added, so the collider has to follow the current scale. At full
    // height the body would rest at 1 instead of 0.75.
    rb->transform().localScale = {1, 0.5f, 1};
    h.Wait(3);
    const Vector3 p = rb->transform().position();
    // NAN equals nothing, itself included, so the marker can only be found with isnan.
    if (std::isnan(c.restY)) {
      EXPECT_LT(p.y, -2);
    } else {
      EXPECT_NEAR(p.y, c.restY, 0.02f);
      EXPECT_NEAR(p.x, c.start.x, 0.02f);
      EXPECT_NEAR(rb->velocity().magnitude(), 0, 0.05f);
    }
  }
}

TEST(Rigidbody3D, AFixedBoxIsWhereItsTransformIsNow) {
  testing_support::SceneHarness h;
  engine::BoxCollider* floor = FixedBox({0, 0, 0}, {4, 1, 4});
  Rigidbody* rb = BoxBody({0, 2, 0});
  h.Wait(2);
  // Top of the floor at 0.5 plus half of the unscaled body's height of 1.
  ASSERT_NEAR(rb->transform().position().y, 1, 0.02f);
  // Moved away under it, the floor no longer holds it; a body made kinematic stays put.
  floor->transform().SetPosition({10, 0, 0});
  h.Wait(1);
  EXPECT_LT(rb->transform().position().y, -2);
  rb->SetIsKinematic(true);
  const Vector3 stopped = rb->transform().position();
  floor->transform().SetPosition({0, stopped.y, 0});  // a fixed box moved into it does not push it
  h.Wait(0.5);
  EXPECT_EQ(rb->transform().position(), stopped);
}

TEST(Rigidbody3D, ADisabledColliderIsNoObstacle) {
  testing_support::SceneHarness h;
  engine::BoxCollider* floor = FixedBox({0, 0, 0}, {4, 1, 4});
  floor->SetEnabled(false);
  Rigidbody* rb = BoxBody({0, 2, 0});
  // Long enough to tell the outcomes apart: a free fall covers about 11 in 1.5 s, while a floor
  // that held would stop the body at 1.
  h.Wait(1.5);
  EXPECT_LT(rb->transform().position().y, -2);
}
