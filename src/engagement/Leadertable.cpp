#include "engagement/Leadertable.h"

#include <algorithm>
#include <vector>

#include "engagement/BoardSlot.h"
#include "engagement/Leader.h"
#include "engine/Log.h"

namespace engagement {
namespace {

// Another player's name as the board shows it: user names are mobile numbers, so only the first
// four and the last two letters stay (a name of six letters or fewer keeps only its first).
// Letters are counted as UTF-8 characters, so no character is cut in two.
std::string Masked(const std::string& name) {
  std::vector<std::string> letters;
  for (std::size_t i = 0; i < name.size();) {
    std::size_t n = 1;
    while (i + n < name.size() && (static_cast<unsigned char>(name[i + n]) & 0xC0) == 0x80) ++n;
    letters.push_back(name.substr(i, n));
    i += n;
  }
  const std::size_t keepFront = letters.size() > 6 ? 4 : std::min<std::size_t>(1, letters.size());
  const std::size_t keepBack = letters.size() > 6 ? 2 : 0;
  std::string out;
  for (std::size_t i = 0; i < letters.size(); ++i)
    out += i < keepFront || i + keepBack >= letters.size() ? letters[i] : "*";
  return out;
}

}  // namespace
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

std::array<std::string*, 10> Leadertable::SlotCopies() {
  return {&s1s, &s2s, &s3s, &s4s, &s5s, &s6s, &s7s, &s8s, &s9s, &s10s};
}

std::array<engine::Text**, 10> Leadertable::ScoreLabels() {
  return {&s1, &s2, &s3, &s4, &s5, &s6, &s7, &s8, &s9, &s10};
}

std::array<engine::Text**, 10> Leadertable::NameLabels() {
  return {&s1n, &s2n, &s3n, &s4n, &s5n, &s6n, &s7n, &s8n, &s9n, &s10n};
}

void Leadertable::Show() {
  const std::array<std::string*, 10> slots = SlotCopies();
  if (Leader::instance) {
    const std::array<std::string, 10> board = Leader::instance->SlotTexts();
    for (std::size_t i = 0; i < slots.size(); ++i) *slots[i] = board[i];
  }
  for (std::size_t i = 0; i < slots.size(); ++i) {
    const std::string& slot = *slots[i];
    BoardSlot read;
    BoardSlot::Reading reading = BoardSlot::Read(slot, read);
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
    Invoke([this] { Showtext(); }, 0.7f);
  }
  for (std::size_t i = 0; i < slots.size(); ++i) {
    engine::Debug::Log("Name " + std::to_string(i + 1) + ": " + names[i]);
    engine::Debug::Log("Score " + std::to_string(i + 1) + ": " + std::to_string(scores[i]));
  }
}

void Leadertable::Showtext() {
  // The player's own entry is the one the last merge wrote ("name:score").
  std::string own;
  if (Leader::instance)
    own = Leader::instance->newEntry.substr(0, Leader::instance->newEntry.rfind(':'));
  const std::array<engine::Text**, 10> nameLabels = NameLabels(), scoreLabels = ScoreLabels();
  for (std::size_t i = 0; i < names.size(); ++i) {
    if (engine::Text* label = *nameLabels[i])
      label->text = names[i] == own ? names[i] : Masked(names[i]);
    if (engine::Text* label = *scoreLabels[i]) label->text = std::to_string(scores[i]);
  }
  if (Leader::instance) Leader::instance->ready = false;
}

}  // namespace engagement
