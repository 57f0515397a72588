/*
 * Raises the group's alpha from elapsed time, which OnEnable resets for each showing.
 */
#include "ui/FadeIn.h"

#include <algorithm>

#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/Widgets.h"

namespace ui {

void FadeIn::Awake() {
  group_ = GetComponent<engine::CanvasGroup>();
  if (!group_) group_ = gameObject()->AddComponent<engine::CanvasGroup>();
}

void FadeIn::OnEnable() {
  elapsed_ = 0;
  if (group_) group_->alpha = 0;
}

void FadeIn::Update() {
  if (!group_) return;
  elapsed_ += engine::Time::unscaledDeltaTime();
  // With 0.18 s, 0.09 s gives alpha 0.5; a duration of zero or less is opaque at once.
  group_->alpha = duration > 0 ? std::min(1.0f, elapsed_ / duration) : 1.0f;
}

}  // namespace ui
