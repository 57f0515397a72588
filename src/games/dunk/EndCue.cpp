/*
 * Plays the picture's sound and, with the label and both callbacks set, counts the gold up: a
 * prize of 50 that made it 250 runs from 200.
 */
#include "games/dunk/EndCue.h"

#include "games/dunk/AudioController.h"
#include "ui/CountUp.h"

namespace dunk {

void EndCue::OnEnable() {
  if (AudioController* keeper = AudioController::Instance; keeper && !clip.empty())
    keeper->PlayAudio(clip);
  if (!count || !gold || !prize) return;
  const int64_t to = gold();
  count->Count(to - prize(), to);
}

}  // namespace dunk
