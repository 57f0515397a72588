/*
 * Start has the Leader read and merge the board, and Update polls its ready flag each frame. Once
 * set, Show copies and parses the ten slots, and Showtext puts the results on the labels 0.7 s
 * later.
 */
#include "engagement/Leadertable.h"

#include "engagement/BoardSlot.h"
#include "engagement/Leader.h"
#include "engine/Log.h"

namespace engagement {
void Leadertable::Start() {
  if (waiting) waiting->SetActive(true);
  if (Leader::instance) Leader::instance->Init();
}

void Leadertable::Update() {
  Leader* leader = Leader::instance;
  if (!leader || !leader->ready) return;
  Show();
  if (waiting) waiting->SetActive(false);
  // Cleared so that one written board is shown once, not again every frame.
  leader->ready = false;
}

void Leadertable::Show() {
  if (Leader::instance) slots = Leader::instance->score;
  for (std::size_t i = 0; i < slots.size(); ++i) {
    const std::string& slot = slots[i];
    BoardSlot read;
    BoardSlot::Reading reading = BoardSlot::Read(slot, read);
    // A place filled with "empty" has no colon and ends here too, logged as an error.
    if (reading == BoardSlot::Reading::NoColon) {
      engine::Debug::LogError("Invalid input format for input: " + slot);
      continue;
    }
    if (reading == BoardSlot::Reading::NotANumber) {
      engine::Debug::LogError("Could not parse score to integer for input: " + slot);
      continue;
    }
    names[i] = read.name;
    scores[i] = read.points;
    // Queued for each readable slot; if none is readable, nothing is queued and the labels keep
    // their text.
    Invoke([this] { Showtext(); }, 0.7f);
  }
  for (std::size_t i = 0; i < slots.size(); ++i) {
    engine::Debug::Log("Name " + std::to_string(i + 1) + ": " + names[i]);
    engine::Debug::Log("Score " + std::to_string(i + 1) + ": " + std::to_string(scores[i]));
  }
}

void Leadertable::Showtext() {
  for (std::size_t i = 0; i < names.size(); ++i) {
    if (nameTexts[i]) nameTexts[i]->text = names[i];
    if (scoreTexts[i]) scoreTexts[i]->text = std::to_string(scores[i]);
  }
  if (Leader::instance) Leader::instance->ready = false;
}

}  // namespace engagement
