#pragma once
// The daily score and the shared ten-slot leaderboard. Every win adds points to today's score,
// kept in the preferences; Init() reads the board, merges the player's entry into it 5 s later
// and writes it back, then tells the board screen (ready).

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "engine/Component.h"

namespace platform {
class SharedTable;
}

namespace engagement {

class Leader : public engine::Component {
 public:
  static inline Leader* instance = nullptr;

  static constexpr const char* DailyScoreKey = "DailyScore";
  static constexpr const char* LastSavedDateKey = "LastSavedDate";

  Leader();
  ~Leader() override;

  /// A merged board has just been written; the board screen may show it.
  bool ready = false;
  /// A win logo has been shown since the last merge (the hub's read then runs Init()).
  bool needupdte = false;
  int32_t todaysScore = 0;
  std::unique_ptr<platform::SharedTable> multiplayer;
  /// The ten slots, best first, as last read or merged.
  std::string score1, score2, score3, score4, score5, score6, score7, score8, score9, score10;
  /// The player's entry of the last merge.
  std::string newEntry;
  /// The name the player's entry carries (the hub's user name), set by the scene wiring: the
  /// hub tells the leaderboard, the leaderboard does not reach into the hub.
  std::function<std::string()> playerName;

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

  /// Adds points to today's score and saves it.
  void AddScore(int32_t points);
  /// Reads today's score; a score saved on another day starts again at 0.
  void LoadDailyScore();
  void SaveDailyScore();
  /// Reads the board and listens to it; merges and writes 5 s later.
  void Init();
  /// Merges "<user name>:<today's score>" and writes the board.
  void Checkandupdate();
  /// Merges an entry "name:score" into the slots (see the merge rules in Leader.cpp).
  void UpdateScores(const std::string& entry);
  static std::string FormatScore(const std::string& userName, int32_t points);
  /// Writes the slots to the board; on success stops listening and sets ready.
  void UpdateLeaderboard();
  /// Loads the main scene.
  void Mainscene();

  /// The ten slots score1 … score10 in order, for code that walks them.
  std::array<std::string*, 10> Slots();
  std::array<std::string, 10> SlotTexts() const;
  void SetSlotTexts(const std::array<std::string, 10>& texts);

 private:
  bool boardReceived_ = false;
  // Raised by every Init(): answers of an older cycle leave the newer cycle's handle alone.
  uint64_t cycle_ = 0;
  uint64_t writing_ = 0;  // the cycle whose board UpdateLeaderboard writes
};

}  // namespace engagement
