#include "games/dunk/EndCue.h"

#include <algorithm>

#include "engine/Time.h"
#include "engine/Widgets.h"
#include "games/dunk/AudioController.h"

namespace dunk {

void EndCue::OnEnable() {
  if (AudioController* keeper = AudioController::Instance; keeper && !clip.empty())
    keeper->PlayAudio(clip);
  counting_ = label && gold && prize;
  if (!counting_) return;
  to_ = gold();
  from_ = to_ - prize();
  elapsed_ = 0;
  Show(from_);
}

void EndCue::Update() {
  if (!counting_) return;
  elapsed_ += engine::Time::deltaTime();
  const float share = seconds > 0 ? std::min(1.0f, elapsed_ / seconds) : 1.0f;
  Show(from_ + static_cast<int64_t>(static_cast<double>(to_ - from_) * share));
  if (share >= 1.0f) counting_ = false;
}

void EndCue::Show(int64_t value) {
  label->text = caption + std::to_string(value);
}

}  // namespace dunk
