/*
 * Guards the way out of a match: Back either leaves or opens the question and switches the ball
 * off, Stay only arms a flag, and Update acts on that flag later.
 */
#include "games/dunk/DunkLeave.h"

#include "engine/GameObject.h"
#include "engine/Input.h"
#include "games/dunk/SlingshotBall.h"

namespace dunk {

SlingshotBall* DunkLeave::Ball() const {
  return ballObject ? ballObject->GetComponent<SlingshotBall>() : nullptr;
}

void DunkLeave::Back() {
  if (!stakeAtRisk || !stakeAtRisk()) {
    Leave();
    return;
  }
  question->SetActive(true);
  resume_ = false;
  if (SlingshotBall* ball = Ball()) {
    // The press on Back began a drag; it is no throw.
    ball->aiming = false;
    // Once disabled, the ball no longer aims, so its dots would stay on screen.
    ball->HidePath();
    ball->SetEnabled(false);
  }
}

void DunkLeave::Stay() {
  question->SetActive(false);
  resume_ = true;
}

void DunkLeave::Leave() {
  if (leave) leave();
}

void DunkLeave::Update() {
  // Waiting for the release keeps the press that answered the question from starting a drag.
  if (!resume_ || engine::Input::GetMouseButton(0)) return;
  resume_ = false;
  if (SlingshotBall* ball = Ball()) ball->SetEnabled(true);
}

}  // namespace dunk
