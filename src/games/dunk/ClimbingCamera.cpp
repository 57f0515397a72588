/*
 * Runs the clearing zone and the climb for either dunk scene, polling the run-wide flags through
 * the accessors its subclasses supply.
 */
#include "games/dunk/ClimbingCamera.h"

#include "engine/Input.h"

namespace dunk {

namespace {
constexpr float kZoneSeconds = 0.2f;
constexpr float kAboveTarget = 4.0f;  // where the climb heads
constexpr float kDoneAbove = 3.5f;    // where it stops
constexpr float kShare = 0.02f;       // of the remaining way, per frame
}  // namespace

void ClimbingCamera::Update() {
  if (engine::Input::GetMouseButtonUp(0) && started() && destroyColl) {
    destroyColl->SetActive(true);
    Invoke([this] { DisableDestroyCollider(); }, kZoneSeconds);
  }
  if (climbing() && target) {
    float targetY = target->transform().position().y;
    engine::Vector3 p = transform().position();
    p.y += (targetY + kAboveTarget - p.y) * kShare;
    transform().SetPosition(p);
    // Each step covers only a share of what is left, so the camera never quite gets to 4 units;
    // stopping at 3.5 ends the climb. From level with a resting ball that takes about 103 frames.
    if (p.y >= targetY + kDoneAbove) climbing() = false;
  }
}

void ClimbingCamera::DisableDestroyCollider() {
  if (destroyColl) destroyColl->SetActive(false);
}

}  // namespace dunk
