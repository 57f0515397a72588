// Contact and trigger callbacks of the 2D physics, played on the frame loop.

#include <gtest/gtest.h>

#include <cmath>

#include "engine/Object.h"
#include "engine/physics/EdgeCollider2D.h"
#include "physics/PhysicsScene.h"
#include "support/NamedCase.h"
#include "support/SceneHarness.h"

namespace {

using engine::GameObject;
using physics_test::Ball;
using physics_test::ContactRecorder;
using physics_test::Ground;
using testing_support::PrintTo;

// A static trigger box 2 m wide and 0.5 m high centred at y.
GameObject* Net(float y) {
  GameObject* net = physics_test::Place("Net", "Net", {0, y});
  auto* box = net->AddComponent<engine::BoxCollider2D>();
  box->SetSize({2, 0.5f});
  box->SetIsTrigger(true);
  return net;
}

TEST(Contacts2D, BallDroppedOnFloorReportsOneCollisionWithTheFloor) {
  testing_support::SceneHarness h;
  GameObject* floor = Ground();
  auto* floorSeen = floor->AddComponent<ContactRecorder>();
  GameObject* ball = Ball({0, 5});
  auto* ballSeen = ball->AddComponent<ContactRecorder>();

  h.Wait(3);

  ASSERT_EQ(ballSeen->collisionTags, std::vector<std::string>{"Floor"});
  ASSERT_EQ(floorSeen->collisionTags, std::vector<std::string>{"Player"});
  EXPECT_TRUE(ballSeen->triggerTags.empty());
  const engine::Collision2D& c = ballSeen->collisions[0];
  EXPECT_EQ(c.gameObject, floor);
  EXPECT_EQ(c.collider, floor->GetComponent<engine::Collider2D>());
  EXPECT_EQ(c.otherCollider, ball->GetComponent<engine::Collider2D>());
  EXPECT_EQ(c.rigidbody, nullptr);
  EXPECT_EQ(c.otherRigidbody, ball->GetComponent<engine::Rigidbody2D>());
  // Dropped 4.75 m to the touch: the floor comes up at the ball at about sqrt(2 g h).
  const float impact = std::sqrt(2 * 9.81f * 4.75f);
  EXPECT_NEAR(c.relativeVelocity.y, impact, 0.1f * impact);
  EXPECT_NEAR(floorSeen->collisions[0].relativeVelocity.y, -c.relativeVelocity.y, 1e-4f);
  // Resting on the floor, not sunk into it.
  EXPECT_NEAR(physics_test::Position(ball).y, 0.25f, 0.02f);
}

TEST(Contacts2D, BallThroughTriggerReportsOneTriggerEnterOnBothSides) {
  testing_support::SceneHarness h;
  Ground();
  auto* netSeen = Net(2)->AddComponent<ContactRecorder>();
  GameObject* ball = Ball({0, 5});
  auto* ballSeen = ball->AddComponent<ContactRecorder>();

  h.Wait(3);

  EXPECT_EQ(ballSeen->triggerTags, std::vector<std::string>{"Net"});
  EXPECT_EQ(netSeen->triggerTags, std::vector<std::string>{"Player"});
  EXPECT_TRUE(netSeen->collisionTags.empty());
  // The trigger did not hold the ball up: it fell on through to the floor.
  EXPECT_EQ(ballSeen->collisionTags, std::vector<std::string>{"Floor"});
  EXPECT_LT(physics_test::Position(ball).y, 0.3f);
}

struct SwitchOff {
  const char* name;
  std::function<void(GameObject* net)> apply;
};

class SwitchedOffTrigger : public ::testing::TestWithParam<SwitchOff> {};

TEST_P(SwitchedOffTrigger, ReportsNothing) {
  testing_support::SceneHarness h;
  Ground();
  GameObject* net = Net(2);
  auto* netSeen = net->AddComponent<ContactRecorder>();
  auto* ballSeen = Ball({0, 5})->AddComponent<ContactRecorder>();
  GetParam().apply(net);

  h.Wait(3);

  EXPECT_TRUE(ballSeen->triggerTags.empty());
  EXPECT_TRUE(netSeen->triggerTags.empty());
  EXPECT_EQ(ballSeen->collisionTags, std::vector<std::string>{"Floor"});
}

INSTANTIATE_TEST_SUITE_P(
    Contacts2D, SwitchedOffTrigger,
    ::testing::Values(SwitchOff{"ColliderDisabled",
                                [](GameObject* net) {
                                  net->GetComponent<engine::Collider2D>()->SetEnabled(false);
                                }},
                      SwitchOff{"ObjectDeactivated",
                                [](GameObject* net) { net->SetActive(false); }},
                      SwitchOff{"TurnedSolidThenDisabled",
                                [](GameObject* net) {
                                  auto* c = net->GetComponent<engine::Collider2D>();
                                  c->SetIsTrigger(false);
                                  c->SetEnabled(false);
                                }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Contacts2D, DisablingTheTriggerInACallbackDropsTheOtherSide) {
  testing_support::SceneHarness h;
  Ground();
  GameObject* net = Net(2);
  auto* netCollider = net->GetComponent<engine::Collider2D>();
  auto* netSeen = net->AddComponent<ContactRecorder>();
  auto* ballSeen = Ball({0, 5})->AddComponent<ContactRecorder>();
  // Whichever side hears of the touch first switches the net off, as a scored net does.
  netSeen->onContact = ballSeen->onContact = [&] { netCollider->SetEnabled(false); };

  h.Wait(3);

  EXPECT_EQ(netSeen->triggerTags.size() + ballSeen->triggerTags.size(), 1u);
}

struct TakeOut {
  const char* name;
  std::function<void(GameObject* ball)> apply;
};

class TakenOutInCallback : public ::testing::TestWithParam<TakeOut> {};

// The ball lands on the seam of two floors and touches both in one step; its first callback
// takes it out of play.
TEST_P(TakenOutInCallback, GetsNoFurtherCallbacks) {
  testing_support::SceneHarness h;
  auto* leftSeen = Ground("Left", 0, -10, 20)->AddComponent<ContactRecorder>();
  auto* rightSeen = Ground("Right", 0, 10, 20)->AddComponent<ContactRecorder>();
  GameObject* ball = Ball({0, 3});
  // Counted here: a destroyed ball takes its recorders with it.
  int firstHeard = 0, secondHeard = 0;
  ball->AddComponent<ContactRecorder>()->onContact = [&] {
    ++firstHeard;
    GetParam().apply(ball);
  };
  ball->AddComponent<ContactRecorder>()->onContact = [&] { ++secondHeard; };

  h.Wait(2);

  EXPECT_EQ(firstHeard, 1);
  EXPECT_EQ(secondHeard, 0);
  // At most the floor told before the ball went; the second floor's touch is dropped.
  EXPECT_LE(leftSeen->total() + rightSeen->total(), 1u);
}

INSTANTIATE_TEST_SUITE_P(
    Contacts2D, TakenOutInCallback,
    ::testing::Values(TakeOut{"Destroyed", [](GameObject* b) { engine::Object::Destroy(b); }},
                      TakeOut{"Deactivated", [](GameObject* b) { b->SetActive(false); }},
                      TakeOut{"ColliderDisabled",
                              [](GameObject* b) {
                                b->GetComponent<engine::Collider2D>()->SetEnabled(false);
                              }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Contacts2D, BallOnTheJointOfAnEdgeReportsOneCollision) {
  testing_support::SceneHarness h;
  GameObject* floor = physics_test::Place("Edge", "Floor", {0, 0});
  floor->AddComponent<engine::EdgeCollider2D>()->SetPoints({{-5, 0}, {0, 0}, {5, 0}});
  GameObject* ball = Ball({0, 3});
  auto* ballSeen = ball->AddComponent<ContactRecorder>();

  h.Wait(2);

  EXPECT_EQ(ballSeen->collisionTags, std::vector<std::string>{"Floor"});
  EXPECT_NEAR(physics_test::Position(ball).y, 0.25f, 0.02f);
}

TEST(Contacts2D, CallbacksComeAfterTheStepThatFoundThem) {
  testing_support::SceneHarness h;
  Ground();
  GameObject* ball = Ball({0, 0.5f});
  auto* seen = ball->AddComponent<ContactRecorder>();
  // The world is not locked any more: the callback may change it.
  seen->onContact = [&] {
    ball->GetComponent<engine::Rigidbody2D>()->SetVelocity({0, 5});
    engine::GameObject* extra = physics_test::Place("Extra", "Extra", {30, 30});
    extra->AddComponent<engine::BoxCollider2D>();
  };

  h.Wait(0.5);

  EXPECT_EQ(seen->collisionTags, std::vector<std::string>{"Floor"});
  EXPECT_GT(physics_test::Position(ball).y, 0.5f);
}

}  // namespace
