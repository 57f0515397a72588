#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "DunkPlay.h"
#include "engine/Object.h"
#include "engine/Time.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "games/dunk/AudioController.h"
#include "games/dunk/BasketPoolManager.h"
#include "games/dunk/SlingshotBall.h"
#include "net/CanvasMessageManager.h"

using dunk_test::DunkTest;
using dunk_test::kPress;
using engine::GameObject;
using engine::Vector2;
using engine::Vector3;

namespace {

// A drag that throws the ball up and a little to the right.
constexpr Vector2 kUpDrag{-42, -410};

// Notes where its object is at the start of every physics step, with the step's game time.
class StepRecorder : public engine::Component {
 public:
  std::vector<std::pair<double, Vector2>> samples;
  void FixedUpdate() override {
    samples.push_back({engine::Time::time(), static_cast<Vector2>(transform().position())});
  }
};

// Where the recorded body was `t` seconds after `from`: the sample seen at the start of a step
// is where the previous step left it, so step time − fixedDeltaTime is when it was there.
Vector2 RecordedAt(const StepRecorder& rec, double from, double t) {
  const double dt = engine::Time::fixedDeltaTime();
  for (std::size_t i = 1; i < rec.samples.size(); ++i) {
    double t0 = rec.samples[i - 1].first - dt - from, t1 = rec.samples[i].first - dt - from;
    if (t0 <= t && t <= t1) {
      float f = static_cast<float>((t - t0) / (t1 - t0));
      return Vector2::Lerp(rec.samples[i - 1].second, rec.samples[i].second, f);
    }
  }
  ADD_FAILURE() << "no sample at " << t << " s";
  return {};
}

}  // namespace

TEST_F(DunkTest, ThrowGivesTheFormulaVelocityAndThePreviewDotsLieOnTheFlight) {
  // An empty court, so nothing stops the flight.
  Load("Dunk", [] {
    for (GameObject* basket : engine::Object::FindGameObjectsWithTag("basket"))
      basket->SetActive(false);
    engine::Object::Find("BasketPool")->GetComponent<dunk::BasketPoolManager>()->amountToPool = 0;
  });
  dunk::SlingshotBall* b = ball();
  auto* collider = ballObject()->GetComponent<engine::Collider2D>();
  EXPECT_EQ(body()->bodyType(), engine::RigidbodyType2D::Kinematic) << "waits without moving";
  EXPECT_FALSE(collider->enabled()) << "and without collisions";
  EXPECT_FALSE(b->dotsTransform->activeSelf());
  ASSERT_EQ(b->dotsObjects.size(), 31u);
  auto* rec = ballObject()->AddComponent<StepRecorder>();

  h.Press(kPress.x, kPress.y);
  EXPECT_TRUE(b->aiming);
  EXPECT_EQ(static_cast<Vector2>(b->startPos), kPress) << "the press point is the anchor";
  h.Drag(kPress.x + kUpDrag.x, kPress.y + kUpDrag.y);
  std::vector<engine::GameObject*> dots = ShownDots();
  ASSERT_EQ(dots.size(), 31u);
  EXPECT_TRUE(b->dotsTransform->activeSelf());
  std::vector<Vector3> preview;
  for (engine::GameObject* dot : dots) preview.push_back(dot->transform().position());
  for (const Vector3& p : preview) EXPECT_FLOAT_EQ(p.z, -1);
  EXPECT_EQ(static_cast<Vector2>(preview[0]),
            static_cast<Vector2>(ballObject()->transform().position()));

  h.Release();
  h.Frames(1);
  const double thrownAt = h.runtime().clock().fixedTime;  // no step has run since the throw
  Vector2 expected = -kUpDrag * b->power * engine::Time::fixedDeltaTime() / body()->mass();
  EXPECT_NEAR(body()->velocity().x, expected.x, 1e-4);
  EXPECT_NEAR(body()->velocity().y, expected.y, 1e-4);
  EXPECT_EQ(body()->bodyType(), engine::RigidbodyType2D::Dynamic);
  EXPECT_TRUE(collider->enabled());
  EXPECT_TRUE(b->isShot);
  EXPECT_FALSE(b->aiming);
  EXPECT_FALSE(b->dotsTransform->activeSelf()) << "the path hides once the ball is thrown";
  EXPECT_EQ(SoundCount(dunk::AudioController::Instance->shotSound), 1);

  h.Wait(1.1);
  // The world integrates with semi-implicit Euler steps, which trail the exact arc by
  // ½·g·t·fixedDeltaTime: 0.1 units after a second of flight.
  for (std::size_t i = 0; i < preview.size(); ++i) {
    double t = static_cast<double>(i) / 30;
    Vector2 flown = RecordedAt(*rec, thrownAt, t);
    EXPECT_NEAR(preview[i].x, flown.x, 0.12) << "dot " << i;
    EXPECT_NEAR(preview[i].y, flown.y, 0.12) << "dot " << i;
  }
}

TEST_F(DunkTest, ReleaseOnThePressPointDropsTheBallAndTheFloorEndsTheMatchOnce) {
  // A bouncy floor, so the ball touches it again and again before it rests.
  Load("Dunk", [] {
    engine::Object::Find("Floor")->GetComponent<engine::BoxCollider2D>()->SetSharedMaterial(
        {0.4f, 0.8f});
    // The ball as it comes, without the scene's tap distance: every release throws.
    engine::Object::Find("Ball")->GetComponent<dunk::SlingshotBall>()->minDrag = 0;
  });
  Vector2 start = static_cast<Vector2>(ballObject()->transform().position());
  Throw({0, 0});
  EXPECT_EQ(body()->velocity(), Vector2{}) << "zero drag, zero force";
  EXPECT_TRUE(ball()->isShot);
  h.Wait(4);
  EXPECT_NEAR(ballObject()->transform().position().x, start.x, 1e-3) << "it fell straight down";
  EXPECT_GE(SoundCount(dunk::AudioController::Instance->bounseSound), 3)
      << "several floor contacts";
  EXPECT_EQ(manager()->gameOvers, 1);
  EXPECT_EQ(manager()->wins, 0);
}

TEST_F(DunkTest, BallIgnoresThePointerWhileTheBusyMessageShows) {
  Load("Dunk");
  auto* overlay = net::CanvasMessageManager::Instance;
  ASSERT_NE(overlay, nullptr) << "the scene carries the overlay canvas";
  dunk::SlingshotBall* b = ball();

  overlay->SetMessageActive(true);
  Throw(kUpDrag);
  h.Frames(5);
  EXPECT_FALSE(b->aiming);
  EXPECT_FALSE(b->isShot);
  EXPECT_FALSE(b->dotsTransform->activeSelf());
  EXPECT_EQ(body()->bodyType(), engine::RigidbodyType2D::Kinematic);

  // A drag begun before the message, released while it shows, goes once it is gone, with the
  // pointer where it is in that frame.
  overlay->SetMessageActive(false);
  h.Press(kPress.x, kPress.y);
  h.Drag(kPress.x - 10, kPress.y - 100);
  EXPECT_TRUE(b->aiming);
  overlay->SetMessageActive(true);
  h.Drag(kPress.x + kUpDrag.x, kPress.y + kUpDrag.y);
  h.Release();
  h.Frames(10);
  EXPECT_FALSE(b->isShot);
  EXPECT_EQ(body()->bodyType(), engine::RigidbodyType2D::Kinematic);
  overlay->SetMessageActive(false);
  h.Frames(1);
  EXPECT_TRUE(b->isShot);
  Vector2 expected = -kUpDrag * b->power * engine::Time::fixedDeltaTime() / body()->mass();
  EXPECT_NEAR(body()->velocity().y, expected.y, 1e-4);
  EXPECT_NEAR(body()->velocity().x, expected.x, 1e-4);
}

TEST_F(DunkTest, ABallThatFallsBackIntoTheNetItScoredMayAimAgainOnceItLiesStill) {
  Load("Dunk");
  ScoreNext();
  ASSERT_EQ(score()->ScoreValue, 1);
  const float restY = ballObject()->transform().position().y;
  Throw({0, -60});  // a hop straight up, back into the same net, which scores no more
  h.Wait(0.3);
  EXPECT_TRUE(ball()->isShot) << "in flight";
  h.Wait(0.7);
  EXPECT_NEAR(ballObject()->transform().position().y, restY, 0.1) << "back in its net";
  EXPECT_TRUE(ball()->isShot) << "not yet still for long";
  h.Wait(1.5);
  EXPECT_FALSE(ball()->isShot) << "lying still, it may be thrown again";
  EXPECT_EQ(manager()->gameOvers, 0);
  ScoreNext();
  EXPECT_EQ(score()->ScoreValue, 2) << "and it goes on scoring";
}

// A press let go (nearly) where it went down is no throw: the ball stays on its stand to be
// aimed, its path hidden; a real drag from the same press still throws.
TEST_F(DunkTest, APressWithoutADragIsNoThrow) {
  struct Case {
    const char* what;
    Vector2 drag;
    bool thrown;
  };
  const Case cases[] = {
      {"a tap", {0, 0}, false},
      {"a tremble", {10, -12}, false},
      {"just short of a drag", {0, -23}, false},
      {"a drag", {0, -60}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Load("Dunk");
    dunk::SlingshotBall* b = ball();
    h.Press(kPress.x, kPress.y);
    h.Drag(kPress.x + c.drag.x, kPress.y + c.drag.y, 3);
    h.Release();
    h.Frames(2);
    EXPECT_EQ(b->isShot, c.thrown);
    EXPECT_FALSE(b->aiming);
    EXPECT_FALSE(b->dotsTransform->activeSelf());
    EXPECT_EQ(body()->bodyType(),
              c.thrown ? engine::RigidbodyType2D::Dynamic : engine::RigidbodyType2D::Kinematic);
  }
}
