#pragma once
// The stack game's orthographic camera: it rises one slab per placed slab and, at game over,
// widens enough to show the whole tower.

#include "engine/Camera.h"
#include "engine/Component.h"

namespace stack {

class CameraController : public engine::Component {
 public:
  float speed = 1.5f;
  engine::GameObject* startBaseBlock = nullptr;
  float heightDelta = 0;
  engine::Vector3 startPos;
  engine::Vector3 targetPos;
  engine::Camera* cam = nullptr;
  float zoomOutFactor = 0.4f;
  float defaultZoomValue = 0;
  float minZoomValue = 7;
  float maxZoomValue = 80;
  /// Goal size of the running zoom.
  float targetOrthographicSize = 0;

  /// Takes its camera, place and size, and subscribes to the game's start and end.
  void Awake() override;
  void OnDestroy() override;
  /// Moves toward targetPos.
  void Update() override;

  /// The goal rises by one slab height.
  void UpdatePos();
  /// Stops any zoom and puts the camera back where and as wide as it started.
  void ResetCam();
  /// Widens the view to clamp(zoomOutFactor × score, minZoomValue, maxZoomValue).
  void GameOverHandler();
  engine::Routine ZoomOutCouroutine();

 private:
  engine::RoutineHandle zoom_;
  int subscriptions_[2] = {0, 0};
};

}  // namespace stack
