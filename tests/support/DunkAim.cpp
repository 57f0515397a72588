#include "support/DunkAim.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Object.h"
#include "engine/Time.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "games/dunk/SlingshotBall.h"
#include "games/dunk/SwingingBasket.h"
#include "replay/CurrentMatch.h"

namespace testing_support {

namespace {

// How far above the higher of ball and rim the flight peaks: enough to come down into the net
// steeply, clear of the rim knobs, plus a little per unit across, so a long throw still drops.
constexpr float kLift = 1.3f;
constexpr float kLiftPerUnitAcross = 0.25f;
// The ball counts as resting once it is this slow, or caught in a net, for half a second.
constexpr float kRestSpeed = 0.05f;
constexpr int kCalmFrames = 30;
constexpr float kMaxRollAccel = 9.81f;
// From the throw in a frame's update to the first physics step that moves the ball, on average.
constexpr double kFirstStep = 0.01;
// Longest a player waits for a swinging basket to clear the way: a slow swing's whole period.
constexpr double kLongestWait = 4;
// A swinging net moves at most this share of its top speed near the end of its swing.
constexpr float kTurning = 0.35f;
// A ball moving this little against its net sits in it.
constexpr float kSitting = 0.05f;
// A ball this low lies on the floor: the match is lost.
constexpr float kOnTheFloor = -7.8f;

engine::GameObject* Ball() {
  engine::GameObject* ball = engine::Object::Find("Ball");
  return ball && ball->activeInHierarchy() ? ball : nullptr;
}

engine::Vector2 BallVelocity() {
  engine::GameObject* ball = Ball();
  auto* body = ball ? ball->GetComponent<engine::Rigidbody2D>() : nullptr;
  return body && body->bodyType() == engine::RigidbodyType2D::Dynamic ? body->velocity()
                                                                      : engine::Vector2{};
}

bool NetOpen(engine::GameObject* basket) {
  engine::GameObject* net = basket->FindChild("Net");
  auto* c = net ? net->GetComponent<engine::Collider2D>() : nullptr;
  return c && c->enabled();
}

// A basket as the ball meets it: the net's outline (rim knob to rim knob), relative to the rim
// centre, and how close the ball's centre may pass it (ball radius, knob radius, some air).
const engine::Vector2 kOutline[] = {
    {-0.75f, 0}, {-0.5f, -0.55f}, {0, -0.8f}, {0.5f, -0.55f}, {0.75f, 0}};
constexpr float kClearance = 0.3f + 0.08f + 0.03f;

float DistanceToSegment(engine::Vector2 p, engine::Vector2 a, engine::Vector2 b) {
  const engine::Vector2 ab = b - a, ap = p - a;
  const float len2 = ab.x * ab.x + ab.y * ab.y;
  const float t = std::clamp((ap.x * ab.x + ap.y * ab.y) / len2, 0.0f, 1.0f);
  const engine::Vector2 d = ap - ab * t;
  return std::hypot(d.x, d.y);
}

BasketView ViewOf(engine::GameObject* basket) {
  BasketView v;
  v.object = basket;
  v.rim = static_cast<engine::Vector2>(basket->transform().position());
  if (auto* swing = basket->GetComponent<dunk::SwingingBasket>(); swing && swing->Xdirection) {
    v.swings = true;
    v.centre = swing->startPosition;
    v.range = swing->range;
    v.speed = swing->speed;
  }
  return v;
}

// The shown baskets other than the target and the one the ball rests in.
std::vector<BasketView> OtherBaskets(const BasketView& target, engine::Vector2 ball) {
  std::vector<BasketView> out;
  for (engine::GameObject* basket : engine::Object::FindGameObjectsWithTag("basket")) {
    if (basket == target.object) continue;
    BasketView v = ViewOf(basket);
    const bool holdsBall =
        std::abs(v.rim.x - ball.x) < 0.8f && ball.y < v.rim.y && ball.y > v.rim.y - 1.0f;
    if (!holdsBall) out.push_back(v);
  }
  return out;
}

// Whether the flight from `from` with velocity v, of `flight` seconds down to the target's rim
// height, passes clear of every other basket and of the target's outside.
bool ClearOf(const std::vector<BasketView>& others, const BasketView& target, engine::Vector2 from,
             engine::Vector2 v, float g, double leaveAt, float flight) {
  const float dt = static_cast<float>(engine::Time::fixedDeltaTime());
  for (float n = 0; n * dt < flight + 0.2f; ++n) {
    const float t = n * dt;
    // As the physics steps it: the velocity first, then the position.
    const engine::Vector2 p{from.x + v.x * t, from.y + v.y * t - g * dt * dt * n * (n + 1) / 2};
    const double at = leaveAt + t;
    auto touches = [&p, at](const BasketView& b) {
      const engine::Vector2 rim{b.XAt(at), b.rim.y};
      for (std::size_t i = 0; i + 1 < std::size(kOutline); ++i)
        if (DistanceToSegment(p, rim + kOutline[i], rim + kOutline[i + 1]) < kClearance)
          return true;
      return false;
    };
    for (const BasketView& b : others)
      if (touches(b)) return false;
    // Once over the target's opening on the way down, the ball is in.
    const bool dropping = v.y - g * t < 0;
    if (dropping && std::abs(p.x - target.XAt(at)) < 0.75f - kClearance + 0.3f &&
        p.y > target.rim.y - 0.1f)
      return true;
    if (touches(target)) return false;
  }
  return true;
}

// The basket the ball lies in, if any.
std::optional<BasketView> HoldingBasket() {
  engine::GameObject* ball = Ball();
  if (!ball) return std::nullopt;
  const engine::Vector2 at = static_cast<engine::Vector2>(ball->transform().position());
  for (engine::GameObject* basket : engine::Object::FindGameObjectsWithTag("basket")) {
    const engine::Vector2 rim = static_cast<engine::Vector2>(basket->transform().position());
    if (std::abs(rim.x - at.x) > 0.8f || at.y > rim.y || at.y < rim.y - 1.0f) continue;
    return ViewOf(basket);
  }
  return std::nullopt;
}

// Whether the basket the ball rests in stands still or is near the end of its swing at `time`.
bool OwnNetTurning(double time) {
  std::optional<BasketView> v = HoldingBasket();
  return !v || !v->swings || std::abs(std::cos(time * v->speed)) < kTurning;
}

// How fast the basket the ball lies in moves sideways at `time` (0 when it stands still).
float OwnNetSpeed(double time) {
  std::optional<BasketView> v = HoldingBasket();
  return v && v->swings ? v->range * v->speed * static_cast<float>(std::cos(time * v->speed)) : 0;
}

// Whether the ball sits in its net, moving with it: how a person sees it may be thrown again.
bool BallSits() {
  const engine::Vector2 v = BallVelocity();
  return std::hypot(v.x - OwnNetSpeed(replay::Time::time()), v.y) < kSitting;
}

}  // namespace

float BasketView::XAt(double time) const {
  return swings ? centre + range * static_cast<float>(std::sin((time + misjudged) * speed)) : rim.x;
}

std::optional<BasketView> NextBasket() {
  engine::GameObject* ball = Ball();
  if (!ball) return std::nullopt;
  const float ballY = ball->transform().position().y;
  std::optional<BasketView> best;
  for (engine::GameObject* basket : engine::Object::FindGameObjectsWithTag("basket")) {
    const engine::Vector2 rim = static_cast<engine::Vector2>(basket->transform().position());
    if (rim.y < ballY || !NetOpen(basket)) continue;
    if (best && best->rim.y <= rim.y) continue;
    best = ViewOf(basket);
  }
  return best;
}

std::optional<engine::Vector2> AimDrag(const BasketView& target, double leaveAt,
                                       engine::Vector2 ballAccel, float* lift, bool clear,
                                       std::optional<engine::Vector2> leaveFrom) {
  engine::GameObject* ballObject = Ball();
  if (!ballObject) return std::nullopt;
  auto* ball = ballObject->GetComponent<dunk::SlingshotBall>();
  auto* body = ballObject->GetComponent<engine::Rigidbody2D>();
  // A ball rocking in its net is thrown from where it will be, with the speed it will have.
  const float ahead = static_cast<float>(std::max(0.0, leaveAt - replay::Time::time()));
  const engine::Vector2 now =
      body->bodyType() == engine::RigidbodyType2D::Dynamic ? body->velocity() : engine::Vector2{};
  // Only the sideways roll carries into the throw: what the ball presses into its net, the net
  // takes back in the first step.
  const engine::Vector2 moving{now.x + ballAccel.x * ahead, 0};
  const engine::Vector2 from = leaveFrom.value_or(
      static_cast<engine::Vector2>(ballObject->transform().position()) + now * ahead);
  const float dt = static_cast<float>(engine::Time::fixedDeltaTime());
  const float g = -engine::Physics2D::gravity().y * body->gravityScale();
  const std::vector<BasketView> others = OtherBaskets(target, from);

  const float across = std::abs(target.XAt(leaveAt) - from.x);
  // The first arc that passes clear of every other basket, as a player picks one on the
  // preview: a lob that drops in steeply, else a higher one, else a flatter one.
  const std::vector<float> lifts =
      lift && *lift > 0
          ? std::vector<float>{*lift}
          : std::vector<float>{kLift + kLiftPerUnitAcross * across, 2.4f, 3.2f, 4.2f, 5.4f, 1.0f};
  for (float l : lifts) {
    const float apex = std::max(from.y, target.rim.y) + l;
    const float vy = std::sqrt(2 * g * (apex - from.y));
    // After n steps the ball has risen n·dt·vy − g·dt²·n(n+1)/2; the later root of that
    // reaching the rim's height is the drop in.
    const float a = -g * dt * dt / 2, b = dt * vy + a, c = from.y - target.rim.y;
    const float n = (-b - std::sqrt(std::max(0.0f, b * b - 4 * a * c))) / (2 * a);
    const float vx = (target.XAt(leaveAt + n * dt) - from.x) / (n * dt);
    const engine::Vector2 v{vx, vy};
    if (!clear || ClearOf(others, target, from, v, g, leaveAt, n * dt)) {
      if (lift) *lift = l;
      return (v - moving) * (-body->mass() / (ball->power * dt));
    }
  }
  return std::nullopt;
}

std::optional<engine::Vector2> ThrowAtNext(shell::SceneDriver& driver, const Skill& skill,
                                           std::mt19937& rng, double settle) {
  std::optional<BasketView> target = NextBasket();
  if (!target) return std::nullopt;
  std::uniform_real_distribution<float> aim(-skill.aimPixels, skill.aimPixels);
  std::uniform_real_distribution<float> timing(-skill.timingSeconds, skill.timingSeconds);
  const engine::Vector2 handError{aim(rng), aim(rng)};
  const double misjudged = timing(rng);
  constexpr int kDragFrames = 10;
  // The ball goes in the frame after the release frame, and flies from the next physics step.
  const double ahead = (kDragFrames + 2) * driver.frameTime() + kFirstStep;
  float lift = 0;
  // A swinging basket may stand in the way, or swing the ball's own net fast under it: wait, as
  // a player would, until the arc is clear and the ball's net is about to turn.
  driver.WaitFor(
      [&] {
        lift = 0;
        return OwnNetTurning(replay::Time::time() + ahead) &&
               AimDrag(*target, replay::Time::time() + ahead, {}, &lift).has_value();
      },
      kLongestWait);
  driver.Press(kAimPress);
  // The drag follows the aim as the hand moves; the last frame before the release sets it.
  engine::Vector2 drag, lastVelocity = BallVelocity(), accel;
  for (int f = 0; f < kDragFrames; ++f) {
    const double leaveAt =
        replay::Time::time() + (kDragFrames - f + 2) * driver.frameTime() + kFirstStep;
    // The arc picked before the press is kept while it stays clear.
    std::optional<engine::Vector2> d = AimDrag(*target, leaveAt + misjudged, accel, &lift);
    if (!d) {
      lift = 0;
      d = AimDrag(*target, leaveAt + misjudged, accel, &lift);
    }
    if (d) drag = *d;
    driver.Drag(kAimPress + drag + handError, 1);
    const engine::Vector2 v = BallVelocity();
    accel = (v - lastVelocity) / static_cast<float>(driver.frameTime());
    // A knock against the net is not a trend: rolling, the ball speeds up by less than g.
    const float a = std::hypot(accel.x, accel.y);
    if (a > kMaxRollAccel) accel = accel * (kMaxRollAccel / a);
    lastVelocity = v;
  }
  const engine::Vector2 thrown = driver.pointer() - kAimPress;
  driver.Release();
  driver.Frames(1);
  WaitForRest(driver, settle);
  return thrown;
}

std::optional<engine::Vector2> ThrowAsAPerson(shell::SceneDriver& driver, const HumanSkill& skill,
                                              std::mt19937& rng, double settle) {
  std::optional<BasketView> target = NextBasket();
  engine::GameObject* ballObject = Ball();
  if (!target || !ballObject) return std::nullopt;
  std::uniform_real_distribution<double> reaction(skill.reactionMin, skill.reactionMax);
  std::normal_distribution<float> hand(0, 1);
  constexpr int kDragFrames = 10;
  const double react = reaction(rng);
  const double dragTime = (kDragFrames + 2) * driver.frameTime() + kFirstStep;
  // The person waits for the ball to sit in its net, then, as far as can be seen, for the arc
  // to be clear of swinging baskets and the ball's own net to be about to turn.
  int sitting = 0;
  driver.WaitFor([&sitting] { return (sitting = BallSits() ? sitting + 1 : 0) >= kCalmFrames / 3; },
                 kLongestWait);
  float lift = 0;
  driver.WaitFor(
      [&] {
        lift = 0;
        const double leaveAt = replay::Time::time() + react + dragTime;
        return OwnNetTurning(leaveAt) && AimDrag(*target, leaveAt, {}, &lift).has_value();
      },
      kLongestWait);
  // Decided now, from what is on the screen: where the ball is, and the swings of the basket
  // and of the ball's own net, for a throw that leaves a reaction and a drag from now.
  const double misjudged =
      skill.timingSeconds > 0 ? std::normal_distribution<double>(0, skill.timingSeconds)(rng) : 0;
  const double now = replay::Time::time();
  const double leaveAt = now + react + dragTime;
  const float ahead = static_cast<float>(leaveAt - now);
  BasketView seen = *target;
  seen.misjudged = misjudged;
  // The ball leaves from where its net's swing takes it, with the net's sideways speed.
  const engine::Vector2 carried{(OwnNetSpeed(leaveAt) - BallVelocity().x) / ahead, 0};
  engine::Vector2 from = static_cast<engine::Vector2>(ballObject->transform().position());
  if (std::optional<BasketView> own = HoldingBasket(); own && own->swings)
    from.x += own->XAt(leaveAt) - own->XAt(now);
  // The arc is picked as the preview shows it clear; the drag then goes where the person
  // believes the basket will be, whether or not that arc is still clear.
  if (!AimDrag(*target, leaveAt, carried, &lift, true, from)) {
    lift = 0;
    if (!AimDrag(*target, leaveAt, carried, &lift, true, from)) lift = 0;
  }
  std::optional<engine::Vector2> aimed = AimDrag(seen, leaveAt, carried, &lift, false, from);
  if (!aimed) return std::nullopt;
  engine::Vector2 drag = *aimed;
  // How much of the flight the preview shows: its dots sample thirtieths of a second.
  auto* ball = ballObject->GetComponent<dunk::SlingshotBall>();
  auto* body = ballObject->GetComponent<engine::Rigidbody2D>();
  const float g = -engine::Physics2D::gravity().y * body->gravityScale();
  const float apex = std::max(from.y, target->rim.y) + lift;
  const float flight =
      std::sqrt(2 * (apex - from.y) / g) + std::sqrt(2 * (apex - target->rim.y) / g);
  const float shown = static_cast<float>(ball->dotsValut) / 30.0f;
  const float unseen = flight > 0 ? std::clamp(1 - shown / flight, 0.0f, 1.0f) : 0;
  const float spread = skill.aimPixels * (1 + skill.unseenGrowth * unseen);
  drag = drag + engine::Vector2{hand(rng) * spread, hand(rng) * spread};
  driver.Wait(react);
  driver.Press(kAimPress);
  driver.Drag(kAimPress + drag, kDragFrames);
  driver.Release();
  driver.Frames(1);
  WaitForRest(driver, settle);
  return drag;
}

void ThrowDrag(shell::SceneDriver& driver, engine::Vector2 drag, double settle) {
  driver.Press(kAimPress);
  driver.Drag(kAimPress + drag, 10);
  driver.Release();
  driver.Frames(1);
  WaitForRest(driver, settle);
}

void WaitForRest(shell::SceneDriver& driver, double settle) {
  int calmFrames = 0;
  driver.WaitFor(
      [&calmFrames] {
        engine::GameObject* ball = Ball();
        if (!ball) return true;
        if (ball->transform().position().y < kOnTheFloor) return true;
        auto* body = ball->GetComponent<engine::Rigidbody2D>();
        const engine::Vector2 v = body->velocity();
        // In a swinging basket the ball never stops; caught in a net it may aim again.
        const bool calm =
            std::hypot(v.x, v.y) < kRestSpeed || !ball->GetComponent<dunk::SlingshotBall>()->isShot;
        calmFrames = calm ? calmFrames + 1 : 0;
        return calmFrames >= kCalmFrames;
      },
      settle);
}

}  // namespace testing_support
