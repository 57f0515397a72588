/*
 * Keeps a goal position apart from the camera's own: UpdatePos raises the goal, and Update eases
 * toward it every frame. The zoom runs separately as a coroutine, whose handle lets a reset or
 * another game over stop it. Awake records the starting place, size and slab height that the later
 * moves rely on.
 */
#include "games/stack/CameraController.h"

#include "engine/GameObject.h"
#include "engine/Time.h"
#include "games/stack/GameManager.h"
#include "games/stack/ScoreAndCashManager.h"

namespace stack {

void CameraController::Awake() {
  cam = GetComponent<engine::Camera>();
  startPos = targetPos = transform().position();
  if (startBaseBlock) heightDelta = startBaseBlock->transform().lossyScale().y;
  if (cam) defaultZoomValue = cam->orthographicSize;
  if (GameManager* g = GameManager::Instance()) {
    subscriptions_[0] = g->GameInitialized.AddListener([this] { ResetCam(); });
    subscriptions_[1] = g->GameOver.AddListener([this] { GameOverHandler(); });
  }
}

void CameraController::OnDestroy() {
  // The manager may already be gone at tear-down, in which case there is nothing to unsubscribe
  // from.
  if (GameManager* g = GameManager::instance.get()) {
    g->GameInitialized.RemoveListener(subscriptions_[0]);
    g->GameOver.RemoveListener(subscriptions_[1]);
  }
}

void CameraController::Update() {
  const engine::Vector3 p = transform().position();
  // At speed 1.5 and a frame of 0.02 s the camera covers 3% of the way; the clamp keeps a long
  // frame from carrying it past the goal.
  const float f = engine::Mathf::Clamp01(engine::Time::deltaTime() * speed);
  transform().SetPosition(engine::Vector3::Lerp(p, targetPos, f));
}

void CameraController::UpdatePos() {
  targetPos += engine::Vector3{0, heightDelta, 0};
}

void CameraController::ResetCam() {
  // The zoom stops first, or it would go on widening the restored view.
  StopCoroutine(zoom_);
  transform().SetPosition(startPos);
  targetPos = startPos;
  if (cam) cam->orthographicSize = defaultZoomValue;
}

void CameraController::GameOverHandler() {
  StopCoroutine(zoom_);
  zoom_ = StartCoroutine(ZoomOutCouroutine());
}

engine::Routine CameraController::ZoomOutCouroutine() {
  const ScoreAndCashManager* score = ScoreAndCashManager::Instance();
  const float finalScore = score ? static_cast<float>(score->currentScore) : 0;
  // With the default limits, a score of 50 gives 20, a score of 10 gives 4 and is raised to 7, and
  // 300 gives 120 and is held at 80.
  targetOrthographicSize =
      engine::Mathf::Clamp(zoomOutFactor * finalScore, minZoomValue, maxZoomValue);
  // Easing slows down near its goal, so the loop ends within 0.3 of it; a view already that wide
  // is left alone.
  while (cam && cam->orthographicSize < targetOrthographicSize - 0.3f) {
    co_await engine::EndOfFrame{};
    const float f = engine::Mathf::Clamp01(engine::Time::deltaTime() * speed);
    cam->orthographicSize += (targetOrthographicSize - cam->orthographicSize) * f;
  }
}

}  // namespace stack
