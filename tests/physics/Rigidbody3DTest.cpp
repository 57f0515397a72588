// 3D bodies: falling, turning and kinematic switching, played on the frame loop.

#include <gtest/gtest.h>

#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "support/SceneHarness.h"

namespace {

using engine::GameObject;
using engine::Rigidbody;
using engine::Vector3;

// The default height of 10 is the start that the position checks below count on; change both
// together.
Rigidbody* Piece(Vector3 at = {0, 10, 0}) {
  GameObject* o = GameObject::Create("Piece");
  o->transform().SetPosition(at);
  return o->AddComponent<Rigidbody>();
}

TEST(Rigidbody3D, DynamicBodyFallsUnderGravity) {
  testing_support::SceneHarness h;
  Rigidbody* rb = Piece();
  rb->SetVelocity({1, 0, 0});

  h.Wait(1);

  // 50 steps of 0.02 s: v = g, drop = g * 0.02² * (1 + ... + 50) = 0.51 g.
  EXPECT_NEAR(rb->velocity().y, -9.81f, 1e-3f);
  Vector3 p = rb->transform().position();
  EXPECT_NEAR(p.y, 10 - 0.51f * 9.81f, 1e-3f);
  // Gravity acts on y alone here, so the sideways speed of 1 holds for the whole second and gives
  // x = 1.
  EXPECT_NEAR(p.x, 1, 1e-4f);
  EXPECT_NEAR(p.z, 0, 1e-6f);
}

TEST(Rigidbody3D, FollowsTheGravitySetting) {
  testing_support::SceneHarness h;
  // With gravity along z only, one second gives a z speed of -2, and the height must stay at 10.
  engine::Physics::SetGravity({0, 0, -2});
  Rigidbody* rb = Piece();
  h.Wait(1);
  EXPECT_NEAR(rb->velocity().z, -2, 1e-4f);
  EXPECT_NEAR(rb->transform().position().y, 10, 1e-6f);
}

TEST(Rigidbody3D, TurnsByItsAngularVelocity) {
  testing_support::SceneHarness h;
  Rigidbody* rb = Piece();
  // Without gravity, the position check at the end shows that turning alone does not move the
  // body.
  rb->SetUseGravity(false);
  rb->SetAngularVelocity({0, 0, engine::Mathf::PI / 2});  // a quarter turn per second

  h.Wait(1);

  // The rate is set in radians but the angle reads in degrees: PI / 2 for 1 s comes out as 90.
  EXPECT_NEAR(rb->transform().eulerAngles().z, 90, 0.1f);
  EXPECT_NEAR(rb->transform().position().y, 10, 1e-6f);
}

TEST(Rigidbody3D, KinematicBodyStaysWhereItsTransformPutsIt) {
  testing_support::SceneHarness h;
  Rigidbody* rb = Piece();
  rb->SetIsKinematic(true);
  h.Wait(0.5);
  EXPECT_EQ(rb->transform().position(), (Vector3{0, 10, 0}));
  rb->transform().SetPosition({3, 4, 5});
  h.Wait(0.5);
  EXPECT_EQ(rb->transform().position(), (Vector3{3, 4, 5}));
}

TEST(Rigidbody3D, BecomingKinematicStopsItAndADropStartsFromRest) {
  testing_support::SceneHarness h;
  Rigidbody* rb = Piece();
  h.Wait(1);
  rb->SetIsKinematic(true);
  // No frame runs between the switch and this check, so SetIsKinematic itself must clear the speed
  // of about -9.81.
  EXPECT_EQ(rb->velocity(), Vector3{});
  const Vector3 stoppedAt = rb->transform().position();
  h.Wait(0.5);
  EXPECT_EQ(rb->transform().position(), stoppedAt);

  rb->SetIsKinematic(false);
  h.Wait(0.1);  // 5 steps from rest
  // That is -0.981; had the first fall's speed been kept, it would be near -10.79.
  EXPECT_NEAR(rb->velocity().y, -5 * 0.02f * 9.81f, 1e-4f);
}

TEST(Rigidbody3D, DisabledOrInactiveBodiesDoNotMove) {
  testing_support::SceneHarness h;
  Rigidbody* disabled = Piece();
  // The two bodies cover separate switches: one on the component, the other on its object.
  disabled->SetEnabled(false);
  Rigidbody* hidden = Piece();
  hidden->gameObject()->SetActive(false);
  h.Wait(0.5);
  EXPECT_EQ(disabled->transform().position(), (Vector3{0, 10, 0}));
  EXPECT_EQ(hidden->transform().position(), (Vector3{0, 10, 0}));
}

}  // namespace
