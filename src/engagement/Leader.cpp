#include "engagement/Leader.h"

#include <algorithm>
#include <charconv>
#include <optional>
#include <vector>

#include "engine/Log.h"
#include "engine/SceneManager.h"
#include "engine/Widgets.h"
#include "hub/Mainish.h"
#include "platform/LocalClock.h"
#include "platform/PreferencesStore.h"
#include "platform/RemoteClient.h"
#include "platform/SharedTable.h"

namespace engagement {
namespace {

struct Slot {
  std::string name;
  int32_t points;
};

// A slot "name:points" (anything after a second ":" is ignored); nothing when the points are
// not an integer.
std::optional<Slot> ReadSlot(const std::string& text) {
  std::size_t colon = text.find(':');
  if (colon == std::string::npos) return std::nullopt;
  std::size_t end = text.find(':', colon + 1);
  std::string digits =
      text.substr(colon + 1, end == std::string::npos ? std::string::npos : end - colon - 1);
  int32_t points = 0;
  auto [p, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), points);
  if (ec != std::errc() || p != digits.data() + digits.size() || digits.empty())
    return std::nullopt;
  return Slot{text.substr(0, colon), points};
}

}  // namespace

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

void Leader::Init() {
  ready = false;
  boardReceived_ = false;
  multiplayer = platform::Remote().NewSharedTable();
  multiplayer->AddEntry("me", "leaderboard", 1, 2000);
  engine::Ref<Leader> self(this);
  multiplayer->ReadEntry("me", [self](const records::Leaderboard& row) {
    if (!self) return;
    engine::Debug::Log("Received data: " + row.s1 + ", " + row.s2 + ", " + row.s3);
    self->score = {row.s1, row.s2, row.s3, row.s4, row.s5, row.s6, row.s7, row.s8, row.s9, row.s10};
    self->boardReceived_ = true;
  });
  StartCoroutine(engine::ExecuteAfterDelay(5.0f, [this] {
    LoadDailyScore();
    Checkandupdate();
  }));
  multiplayer->ListenAll();
}

std::string Leader::FormatScore(const std::string& userName, int32_t points) {
  return userName + ":" + std::to_string(points);
}

void Leader::Checkandupdate() {
  // Without the board there is nothing to merge into: writing now would wipe the shared board.
  if (!boardReceived_) return;
  std::string name;
  if (hub::Mainish::instance && hub::Mainish::instance->ingamename)
    name = hub::Mainish::instance->ingamename->text;
  newEntry = name + ":" + std::to_string(todaysScore);
  UpdateScores(newEntry);
  UpdateLeaderboard();
}

// The merge: the player's own slots below the new score are raised to it, the player is added
// when absent, and the list is sorted best first; what does not fit in ten slots falls off and
// missing slots read "empty". A slot that cannot be read ("empty", or anything that is not
// name:integer) counts as no entry, so a board that starts empty fills up.
void Leader::UpdateScores(const std::string& entry) {
  std::optional<Slot> mine = ReadSlot(entry);
  if (!mine) {
    engine::Debug::LogError("Invalid score format in newEntry.");
    return;
  }
  std::vector<Slot> list;
  bool present = false;
  for (const std::string& text : score) {
    std::optional<Slot> slot = ReadSlot(text);
    if (!slot) continue;
    if (slot->name == mine->name) {
      present = true;
      if (slot->points < mine->points) slot->points = mine->points;
    }
    list.push_back(*slot);
  }
  if (!present) list.push_back(*mine);
  std::stable_sort(list.begin(), list.end(),
                   [](const Slot& a, const Slot& b) { return a.points > b.points; });
  for (std::size_t i = 0; i < score.size(); ++i) {
    score[i] = i < list.size() ? FormatScore(list[i].name, list[i].points) : "empty";
    engine::Debug::Log(score[i]);
  }
}

void Leader::UpdateLeaderboard() {
  records::Leaderboard row;
  row.s1 = score[0], row.s2 = score[1], row.s3 = score[2], row.s4 = score[3], row.s5 = score[4];
  row.s6 = score[5], row.s7 = score[6], row.s8 = score[7], row.s9 = score[8], row.s10 = score[9];
  engine::Ref<Leader> self(this);
  multiplayer->WriteEntry("me", row, [self](bool ok) {
    if (!self) return;
    if (ok) {
      engine::Debug::Log("Writing done!");
      self->ready = true;
    } else {
      engine::Debug::LogError("Writing failed!");
    }
    self->multiplayer->StopListening();
  });
}

void Leader::Mainscene() {
  engine::SceneManager::LoadScene("mainscen");
}

}  // namespace engagement
