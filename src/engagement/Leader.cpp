#include "engagement/Leader.h"

#include <algorithm>
#include <vector>

#include "engagement/BoardSlot.h"
#include "engine/Log.h"
#include "engine/SceneManager.h"
#include "platform/LocalClock.h"
#include "platform/PreferencesStore.h"
#include "platform/net/RemoteClient.h"
#include "platform/net/SharedTable.h"
#include "records/SceneNames.h"

namespace engagement {

Leader::Leader() = default;
Leader::~Leader() = default;

void Leader::Awake() {
  if (!instance) instance = this;
}

void Leader::Start() {
  LoadDailyScore();
}

void Leader::OnDestroy() {
  if (instance != this) return;
  SaveDailyScore();  // the app is ending (the leaderboard lives for the whole run)
  instance = nullptr;
}

void Leader::AddScore(int32_t points) {
  todaysScore += points;
  SaveDailyScore();
}

void Leader::LoadDailyScore() {
  std::string saved = platform::PlayerPrefs::GetString(LastSavedDateKey, "");
  todaysScore = platform::PlayerPrefs::GetInt(DailyScoreKey, 0);
  if (saved != platform::LocalClock::TodayText()) {
    todaysScore = 0;
    SaveDailyScore();
  }
}

void Leader::SaveDailyScore() {
  platform::PlayerPrefs::SetInt(DailyScoreKey, todaysScore);
  platform::PlayerPrefs::SetString(LastSavedDateKey, platform::LocalClock::TodayText());
  platform::PlayerPrefs::Save();
}

std::array<std::string*, 10> Leader::Slots() {
  return {&score1, &score2, &score3, &score4, &score5,
          &score6, &score7, &score8, &score9, &score10};
}

std::array<std::string, 10> Leader::SlotTexts() const {
  return {score1, score2, score3, score4, score5, score6, score7, score8, score9, score10};
}

void Leader::SetSlotTexts(const std::array<std::string, 10>& texts) {
  std::array<std::string*, 10> slots = Slots();
  for (std::size_t i = 0; i < slots.size(); ++i) *slots[i] = texts[i];
}

void Leader::Init() {
  ready = false;
  boardReceived_ = false;
  writing_ = ++cycle_;
  multiplayer = platform::Remote().NewSharedTable();
  multiplayer->AddEntry("me", "leaderboard", 1, 2000);
  engine::Ref<Leader> self(this);
  multiplayer->ReadEntry("me", [self](const records::Leaderboard& row) {
    if (!self) return;
    engine::Debug::Log("Received data: " + row.s1 + ", " + row.s2 + ", " + row.s3);
    self->SetSlotTexts(
        {row.s1, row.s2, row.s3, row.s4, row.s5, row.s6, row.s7, row.s8, row.s9, row.s10});
    self->boardReceived_ = true;
  });
  StartCoroutine(engine::ExecuteAfterDelay(5.0f, [this, cycle = cycle_] {
    LoadDailyScore();
    writing_ = cycle;  // the write below is this cycle's, whichever is the newest now
    Checkandupdate();
    writing_ = cycle_;
  }));
  multiplayer->ListenAll();
}

std::string Leader::FormatScore(const std::string& userName, int32_t points) {
  return userName + ":" + std::to_string(points);
}

std::string Leader::OwnEntry() const {
  return FormatScore(playerName ? playerName() : std::string(), todaysScore);
}

void Leader::Checkandupdate() {
  // Without the board there is nothing to merge into: writing now would wipe the shared board.
  if (!boardReceived_) return;
  newEntry = OwnEntry();
  UpdateScores(newEntry);
  UpdateLeaderboard();
}

std::array<std::string, 10> Leader::Preview() const {
  return Merged(SlotTexts(), OwnEntry()).value_or(SlotTexts());
}

// The merge: the player's own slots below the new score are raised to it, the player is added
// when absent, and the list is sorted best first; what does not fit in ten slots falls off and
// missing slots read "empty". Only "empty" and the empty text count as no entry: a slot that
// cannot be read as name:integer is another player's entry whose score is unknown, kept as it
// stands below every readable one.
void Leader::UpdateScores(const std::string& entry) {
  std::optional<std::array<std::string, 10>> merged = Merged(SlotTexts(), entry);
  if (!merged) {
    engine::Debug::LogError("Invalid score format in newEntry.");
    return;
  }
  SetSlotTexts(*merged);
  for (const std::string& slot : *merged) engine::Debug::Log(slot);
}

std::optional<std::array<std::string, 10>> Leader::Merged(const std::array<std::string, 10>& slots,
                                                          const std::string& entry) {
  BoardSlot mine;
  if (BoardSlot::Read(entry, mine) != BoardSlot::Reading::Ok) return std::nullopt;
  std::vector<BoardSlot> list;
  std::vector<std::string> unreadable;
  bool present = false;
  for (const std::string& text : slots) {
    if (BoardSlot::IsNoEntry(text)) continue;
    BoardSlot slot;
    if (BoardSlot::Read(text, slot) != BoardSlot::Reading::Ok) {
      unreadable.push_back(text);
      continue;
    }
    if (slot.name == mine.name) {
      present = true;
      if (slot.points < mine.points) slot.points = mine.points;
    }
    list.push_back(slot);
  }
  if (!present) list.push_back(mine);
  std::stable_sort(list.begin(), list.end(),
                   [](const BoardSlot& a, const BoardSlot& b) { return a.points > b.points; });
  std::vector<std::string> merged;
  for (const BoardSlot& slot : list) merged.push_back(FormatScore(slot.name, slot.points));
  merged.insert(merged.end(), unreadable.begin(), unreadable.end());
  std::array<std::string, 10> out;
  for (std::size_t i = 0; i < out.size(); ++i) out[i] = i < merged.size() ? merged[i] : "empty";
  return out;
}

void Leader::UpdateLeaderboard() {
  records::Leaderboard row;
  row.s1 = score1, row.s2 = score2, row.s3 = score3, row.s4 = score4, row.s5 = score5;
  row.s6 = score6, row.s7 = score7, row.s8 = score8, row.s9 = score9, row.s10 = score10;
  engine::Ref<Leader> self(this);
  multiplayer->WriteEntry("me", row, [self, cycle = writing_](bool ok) {
    if (!self) return;
    if (ok) {
      engine::Debug::Log("Writing done!");
      self->ready = true;
    } else {
      engine::Debug::LogError("Writing failed!");
    }
    // A newer cycle listens on a handle of its own, until its own write.
    if (cycle == self->cycle_) self->multiplayer->StopListening();
  });
}

void Leader::Mainscene() {
  engine::SceneManager::LoadScene(records::scene::kMainscen);
}

}  // namespace engagement
