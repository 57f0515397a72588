#pragma once
// What the cameras of the paid and the free dunk scenes share. Every frame:
//   1. on a pointer release, once the scene's ball has been set up in this run, the clearing
//      zone is shown for 0.2 s, so every basket inside it returns to the pool;
//   2. after a goal, the camera's y moves a fiftieth of the way toward 4 units above the ball,
//      until it is at least 3.5 units above it. The rise is per frame, so its speed follows
//      the frame rate.
// The two start and climb flags are static: they keep their values for the whole app run, so
// a climb under way when a scene is left goes on in the next dunk scene.

#include "engine/Component.h"

namespace dunk {

class ClimbingCamera : public engine::Component {
 public:
  /// What the camera climbs after (the ball).
  engine::GameObject* target = nullptr;
  /// The clearing zone: an object with a trigger tagged "DestroyPool", hidden while idle.
  engine::GameObject* destroyColl = nullptr;

  void Update() override;
  /// Hides the clearing zone.
  void DisableDestroyCollider();

 protected:
  /// The run-wide flag raised by the ball's set-up.
  virtual bool started() const = 0;
  /// The run-wide flag raised by a goal and cleared when the climb is done.
  virtual bool& climbing() const = 0;
};

}  // namespace dunk
