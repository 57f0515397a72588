/*
 * Back leaves or asks; Stay only sets resume_, and Update later releases the input.
 */
#include "ui/LeaveGuard.h"

#include "engine/GameObject.h"
#include "engine/Input.h"

namespace ui {

void LeaveGuard::Back() {
  if (!stakeAtRisk || !stakeAtRisk()) {
    Leave();
    return;
  }
  question->SetActive(true);
  // Cancels a release still pending from an earlier Stay, which would free the input behind the
  // question.
  resume_ = false;
  if (holdInput) holdInput(true);
}

void LeaveGuard::Stay() {
  question->SetActive(false);
  resume_ = true;
}

void LeaveGuard::Leave() {
  if (leave) leave();
}

void LeaveGuard::Update() {
  if (!resume_ || engine::Input::GetMouseButton(0)) return;
  resume_ = false;
  if (holdInput) holdInput(false);
}

}  // namespace ui
