#include "games/dunk/SlingshotBall.h"

#include <algorithm>
#include <cmath>

#include "engine/Animator.h"
#include "engine/Input.h"
#include "engine/Time.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Collision2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "games/dunk/AudioController.h"
#include "games/dunk/MoneyManager.h"
#include "replay/PlayHold.h"

namespace dunk {

namespace {
constexpr float kDotInterval = 1.0f / 30;  // seconds of flight between two dots
constexpr int kFullSizeDots = 11;          // dots 0..10 keep their size; later ones shrink
constexpr float kDotShrink = 0.05f;
constexpr int32_t kStarPay = 10;
constexpr float kRestSpeed = 0.05f;     // m/s: slower than this the ball lies still
constexpr float kRestBeforeAim = 1.0f;  // seconds of lying still in flight before it may aim
}  // namespace

void SlingshotBall::Start() {
  body_ = GetComponent<engine::Rigidbody2D>();
  collider_ = GetComponent<engine::Collider2D>();
  if (body_) body_->SetBodyType(engine::RigidbodyType2D::Kinematic);
  // With its collider off, the waiting ball cannot touch a floor or net before the first throw;
  // Throw turns it on.
  if (collider_) collider_->SetEnabled(false);
  startPos = transform().position();
  if (dotPrefab) {
    for (int32_t i = 0; i < dotsValut; ++i) {
      engine::GameObject* dot = engine::Object::Instantiate(
          dotPrefab, transform().position(), engine::Quaternion::identity(), dotsTransform);
      if (i >= kFullSizeDots) {
        // The tail of the path thins out; from dot 31 on the size would turn negative.
        float s = std::max(0.0f, 1.0f - kDotShrink * static_cast<float>(i - kFullSizeDots));
        // Dot 21, for example, gets 1 − 0.05 × 10 = 0.5 of full size.
        dot->transform().localScale = {s, s, 0};
      }
      dotsObjects.push_back(dot);
    }
  }
  HidePath();
  MarkStarted();
}

void SlingshotBall::Update() {
  if (isShot) SettleCheck();
  if (!isShot) Aim();
  AfterAim();
}

void SlingshotBall::SettleCheck() {
  const engine::Vector2 v = body_ ? body_->velocity() : engine::Vector2{};
  if (std::hypot(v.x, v.y) >= kRestSpeed) {
    restingFor_ = 0;
    return;
  }
  // A throw that falls back into a net it already scored, or lodges on a rim, would leave the
  // ball unthrowable for the rest of the match: once it has lain still a while it may aim again.
  restingFor_ += engine::Time::deltaTime();
  if (restingFor_ >= kRestBeforeAim) {
    isShot = false;
    restingFor_ = 0;
  }
}

void SlingshotBall::Aim() {
  // Without a ticket the ball waits while the server has not confirmed the game's start booking
  // (or anything else guarded), not only while the busy message shows.
  if (replay::BusyHoldsPlay(true)) return;
  engine::Vector2 pointer = engine::Input::mousePosition();
  if (engine::Input::GetMouseButton(0)) {
    if (!aiming) {
      aiming = true;
      startPos = pointer;
      CalculatePath();
      ShowPath();
    } else {
      CalculatePath();
    }
  } else if (aiming) {
    if (std::hypot(pointer.x - startPos.x, pointer.y - startPos.y) < minDrag) {
      aiming = false;  // a tap, or a press let go where it was: the ball stays to be aimed
      HidePath();
      return;
    }
    Throw(pointer);
  }
}

void SlingshotBall::CalculatePath() {
  ShowPath();
  engine::Vector2 pointer = engine::Input::mousePosition();
  engine::Vector3 from = transform().position();
  engine::Vector2 u = LaunchVelocity(pointer);
  // Dots past dotsValut stay hidden: after the tuning lowers it they would mark stale places.
  std::size_t shown = static_cast<std::size_t>(std::max<int32_t>(0, dotsValut));
  for (std::size_t i = 0; i < dotsObjects.size(); ++i) {
    engine::GameObject* dot = dotsObjects[i];
    dot->SetActive(i < shown);
    if (i >= shown) continue;
    // Dot 0 lies on the ball itself and dot 15 half a second along the flight.
    engine::Vector3 p = PathPoint(from, u, static_cast<float>(i) * kDotInterval);
    p.z = -1;
    dot->transform().SetPosition(p);
  }
}

engine::Vector3 SlingshotBall::PathPoint(engine::Vector3 startP, engine::Vector3 startVel,
                                         float t) const {
  // The body's own gravity scale is included, or the dots would leave the real path; without a
  // body it counts as 1.
  engine::Vector2 g = engine::Physics2D::gravity() * (body_ ? body_->gravityScale() : 1.0f);
  // Rising at 10 under a gravity of −9.81, the body is 10 − 4.905 = 5.095 higher after one second.
  return startP + startVel * t + engine::Vector3(g) * (0.5f * t * t);
}

void SlingshotBall::ShowPath() {
  if (dotsTransform) dotsTransform->SetActive(true);
}

void SlingshotBall::HidePath() {
  if (dotsTransform) dotsTransform->SetActive(false);
}

engine::Vector2 SlingshotBall::GetForce(engine::Vector3 mouse) const {
  // The force points against the drag: with power 2, pulling from (300, 400) to (280, 340) gives
  // (40, 120), up and to the right.
  return engine::Vector2(startPos.x - mouse.x, startPos.y - mouse.y) * power;
}

engine::Vector2 SlingshotBall::LaunchVelocity(engine::Vector2 pointer) const {
  float mass = body_ ? body_->mass() : 1.0f;
  // With mass 1 and a step of 0.02 s, a force of 500 gives a velocity of 10.
  return GetForce(pointer) * (engine::Time::fixedDeltaTime() / mass);
}

void SlingshotBall::Throw(engine::Vector2 pointer) {
  AudioController::Play(&AudioController::shotSound);
  // The body has to be dynamic before the force is added, because a kinematic body ignores forces.
  if (body_) body_->SetBodyType(engine::RigidbodyType2D::Dynamic);
  if (collider_) collider_->SetEnabled(true);
  if (body_) body_->AddForce(GetForce(pointer), engine::ForceMode2D::Force);
  aiming = false;
  isShot = true;
  HidePath();
}

void SlingshotBall::OnCollisionEnter2D(const engine::Collision2D& collision) {
  const engine::GameObject* other = collision.gameObject;
  if (other->CompareTag("Floor")) {
    AudioController::Play(&AudioController::bounseSound);
    // The match ends once, however often the ball bounces before the manager hides it.
    if (!floorReported_) {
      floorReported_ = true;
      ReportFloor();
    }
  } else if (other->CompareTag("Rim")) {
    AudioController::Play(&AudioController::rimSound);
  } else if (other->CompareTag("Wall")) {
    AudioController::Play(&AudioController::bounseSound);
  }
}

void SlingshotBall::OnTriggerEnter2D(engine::Collider2D* other) {
  engine::GameObject* o = other->gameObject();
  if (o->CompareTag("Net")) {
    // Only aiming is reopened; the body stays dynamic, so the ball keeps moving until the next
    // throw.
    isShot = false;
    if (auto* animator = o->GetComponent<engine::Animator>()) animator->SetTrigger("IsGoal");
    other->SetEnabled(false);
    ScoreGoal();
    AudioController::Play(&AudioController::netSound);
  }
  if (o->CompareTag("Star")) {
    o->SetActive(false);
    if (MoneyManager* stars = MoneyManager::Instance) {
      // The balance is changed directly here, so UpdateMoneyUI has to follow to show and store it.
      // Without a MoneyManager the star still disappears, but pays nothing.
      stars->MoneyValue += kStarPay;
      stars->UpdateMoneyUI();
    }
    AudioController::Play(&AudioController::coinSound);
  }
}

}  // namespace dunk
