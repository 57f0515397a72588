#pragma once
// What the balls of the paid and the free dunk scenes share: the slingshot aim with its dotted
// path preview, the throw, and what the ball's contacts do.
//
// The ball waits kinematic and without collisions until the first throw. While the pointer is
// held, its press point is the anchor and the dots show the flight the release would give;
// on release (the first frame in which the button is no longer down) the ball is thrown with
// the force power × (anchor − pointer), x and y, in screen pixels, applied over one physics
// step, so its velocity changes by that force × fixedDeltaTime / mass. After that it stays a
// dynamic body: each throw starts from wherever the physics has left it. While the overlay's
// busy message holds play (outside a ticketed match, see replay/PlayHold.h) the ball ignores the
// pointer.
//
// Contacts: "Floor" ends the match (reported once), "Rim" and "Wall" only sound. Triggers:
// "Net" scores once per net (its collider is disabled) and lets the player aim again; "Star"
// pays 10 stars once and hides the star. A ball in flight that has lain still for a second
// without reaching a net (fallen back into a net it scored, lodged on a rim) may aim again too.

#include <cstdint>
#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Object.h"

namespace engine {
class Collider2D;
class Rigidbody2D;
struct Collision2D;
}  // namespace engine

namespace dunk {

class SlingshotBall : public engine::Component {
 public:
  /// Force per screen pixel of drag.
  float power = 0;
  /// Moves with power in the score-step tuning; neither the throw nor the preview reads it.
  float sensitivity = 0;
  /// Screen pixels: a release closer than this to its press is no throw (the ball stays to be
  /// aimed). 0, the component's own value, throws on every release; the scenes set a tap's
  /// distance.
  float minDrag = 0;
  /// Dots shown on the preview; also how many are made at set-up, so at least 23 (the most the
  /// tuning asks for).
  int32_t dotsValut = 0;
  bool aiming = false;
  /// In flight: no aiming until a net is reached.
  bool isShot = false;
  /// The drag anchor: the ball's position until the first press, then the press point in
  /// screen pixels.
  engine::Vector3 startPos;
  std::vector<engine::GameObject*> dotsObjects;
  engine::Template dotPrefab;
  /// Parent of every dot; hiding it hides the path.
  engine::GameObject* dotsTransform = nullptr;

  /// Set-up: kinematic and without collisions, the dots made and hidden, the start flag raised.
  void Start() override;
  /// Aims unless the ball is in flight, then runs the variant's per-frame step.
  void Update() override;
  void OnCollisionEnter2D(const engine::Collision2D& collision) override;
  void OnTriggerEnter2D(engine::Collider2D* other) override;

  /// One frame of the slingshot: anchor on press, preview while held, throw once released
  /// (unless the release is within minDrag of the press).
  void Aim();
  /// Shows the path and places the first dotsValut dots on the flight the release would give,
  /// at thirtieths of a second (z = −1); the other dots are hidden.
  void CalculatePath();
  /// Where a body thrown from startP with startVel is after t seconds under the ball's gravity.
  engine::Vector3 PathPoint(engine::Vector3 startP, engine::Vector3 startVel, float t) const;
  void ShowPath();
  void HidePath();
  /// The throw's force for a pointer position: power × (startPos − mouse), x and y only.
  engine::Vector2 GetForce(engine::Vector3 mouse) const;

 protected:
  /// Raises the run-wide start flag that the scene's camera waits for.
  virtual void MarkStarted() = 0;
  /// Reports the lost match to the scene's manager.
  virtual void ReportFloor() = 0;
  /// Counts the goal with the scene's score keeper and starts the camera's climb.
  virtual void ScoreGoal() = 0;
  /// Runs every frame after Aim, in flight or not.
  virtual void AfterAim() {}

 private:
  void Throw(engine::Vector2 pointer);
  /// In flight: counts how long the ball has lain still and lets it aim again after a while.
  void SettleCheck();
  /// The velocity the throw would give the ball for a pointer position.
  engine::Vector2 LaunchVelocity(engine::Vector2 pointer) const;

  engine::Rigidbody2D* body_ = nullptr;
  engine::Collider2D* collider_ = nullptr;
  bool floorReported_ = false;
  float restingFor_ = 0;
};

}  // namespace dunk
