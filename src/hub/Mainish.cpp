/*
 * Keeps one hub alive across scenes and turns the player's record into what its screen shows.
 * Enabling the hub asks for the record; its statistics texts are unpacked into counters, which
 * have to be packed again before a write if their changes are to be in the row. Each frame derives
 * the prize and panels from the chosen stake and refreshes the balances. The launch buttons differ
 * only in the arguments they hand to LaunchBanked. Code in other scenes reaches the same fields
 * through instance.
 */
#include "hub/Mainish.h"

#include <algorithm>

#include "engine/Log.h"
#include "engine/Object.h"
#include "engine/Runtime.h"
#include "engine/SceneManager.h"
#include "engine/Widgets.h"
#include "hub/HubRules.h"
#include "hub/StakeTable.h"
#include "hub/UnsentResults.h"
#include "net/GuardedOperation.h"
#include "platform/BookingKey.h"
#include "platform/PreferencesStore.h"
#include "platform/System.h"
#include "platform/net/RemoteClient.h"
#include "records/SceneNames.h"
#include "records/StakeStatsText.h"
#include "records/ThreeCounterText.h"
#include "ui/CountUp.h"

namespace hub {

using net::Connectiontry;

namespace {

constexpr const char* kMustWatchKey = "MustWatch";

// Seeds stats with the present counters before reading, so a count that Read leaves alone goes
// back unchanged. Entry i of counters is paired with key i of kKeys, so both must keep the same
// order of stake groups.
template <class Counters>
void Unpack(const std::string& text, const Counters& counters) {
  records::StakeStatsText stats;
  for (std::size_t i = 0; i < counters.size(); ++i)
    stats.at(records::StakeStatsText::kKeys[i]) = {*counters[i][0], *counters[i][1],
                                                   *counters[i][2]};
  stats.Read(text);
  for (std::size_t i = 0; i < counters.size(); ++i) {
    const records::StakeCounts& c = stats.at(records::StakeStatsText::kKeys[i]);
    *counters[i][0] = c.played;
    *counters[i][1] = c.won;
    *counters[i][2] = c.lost;
  }
}

// The reverse of Unpack, relying on the same pairing of counters and keys.
template <class Counters>
std::string Pack(const Counters& counters) {
  records::StakeStatsText stats;
  for (std::size_t i = 0; i < counters.size(); ++i)
    stats.at(records::StakeStatsText::kKeys[i]) = {*counters[i][0], *counters[i][1],
                                                   *counters[i][2]};
  return stats.Write();
}

/// A balance on its label: through its counter, which counts rises when countRises holds.
void ShowBalance(engine::Text* label, ui::CountUp* count, int64_t value, bool countRises) {
  // With a counter given, the label is not touched here, so the two never compete for its text.
  if (count)
    count->Follow(value, countRises);
  else
    label->text = std::to_string(value);
}

void ShowFreeGames(const FreeGames& free, engine::Text* count, engine::GameObject* button) {
  count->text = std::to_string(free.left);
  button->SetActive(free.button);
}

}  // namespace

Mainish* Mainish::instance = nullptr;

// Creation, enabling, start ----------------------------------------------------------------------

void Mainish::Awake() {
  // Stake and index have to agree, since the arrows step from currentIndex: values[1] is 20.
  gamestartcoin = 20;
  currentIndex = 1;
  // A second hub stops here: it is neither kept across scenes nor told of scene loads.
  if (instance) return;
  instance = this;
  engine::Object::DontDestroyOnLoad(gameObject());
  // The callback captures this, so OnDestroy has to remove it before the hub is gone.
  sceneListener_ =
      engine::Runtime::Current()->AddSceneLoadedListener([this](const std::string& scene) {
        const bool hub = engine::SceneManager::SameSceneName(scene, records::scene::kMainscen);
        // A match left before its end is over too: its log goes as it stands (a loss), before
        // the hub's read, which then waits for its answer.
        if (hub && playing_) MatchEnded(false);
        // The hub screen is kept rather than made anew with each load of its scene; each return
        // to it is a new hub for the leaderboard's refresh, so that every win shown since the
        // last one reaches the board.
        if (hub) leadupdate = true;
        // Comes last because activating the root enables the hub again, and OnEnable starts the
        // read at once.
        gameObject()->root()->SetActive(hub);
      });
}

void Mainish::OnEnable() {
  Readfromsercer();
  platform::RemoteData& remote = platform::Remote();
  ingamename->text = remote.CurrentUserName();
  remote.SetDiagnosticLogging(true);
}

void Mainish::Start() {
  watchad = 0;
  // Getdunkdata uses this as the lower bound of finalmustwatch.
  savedmustwatch = LoadMustWatch();
  platform::System::SetKeepScreenAwake(true);
  dmodelinfo = platform::System::DeviceModel();
}

void Mainish::OnDestroy() {
  // A hub that was never registered has no listener to remove and must not clear the pointer to
  // the live one.
  if (instance != this) return;
  engine::Runtime::Current()->RemoveSceneLoadedListener(sceneListener_);
  instance = nullptr;
}

// Every frame ------------------------------------------------------------------------------------

void Mainish::Update() {
  gamecointext->text = std::to_string(gamestartcoin);
  // A stake without a row leaves the last prize and panels standing. With a row, at most one panel
  // shows.
  if (const StakeRow* row = FindStake(gamestartcoin)) {
    gameprize = row->prize;
    condition1->SetActive(row->panel == 1);
    condition2->SetActive(row->panel == 2);
    condition3->SetActive(row->panel == 3);
  }
  gameprizetext->text = std::to_string(gameprize);
  condition1text->text = std::to_string(BalanceAfterWin(ingamegold, gamestartcoin, gameprize));
  SyncCanvas();
}

void Mainish::SyncCanvas() {
  // balancesShown_ is false until the first record is on screen, so the step from the initial 0 to
  // the stored balance is not counted up as if it were a gain.
  ShowBalance(canvasgold, goldcount, ingamegold, balancesShown_);
  ShowBalance(canvasdiamond, diamondcount, ingamediamond, balancesShown_);
}

// Stake arrows -----------------------------------------------------------------------------------

void Mainish::increasestartcoins() {
  // The size is cast to a signed type before 1 is taken off, which keeps the comparison signed.
  // With six stakes, index 4 moves to 5 (stake 500) and index 5 stays.
  if (currentIndex >= static_cast<int32_t>(values.size()) - 1) return;
  gamestartcoin = values[static_cast<std::size_t>(++currentIndex)];
  MoveGoldPicture();
}

void Mainish::deacrementstartcoins() {
  if (currentIndex <= 0) return;
  gamestartcoin = values[static_cast<std::size_t>(--currentIndex)];
  MoveGoldPicture();
}

void Mainish::MoveGoldPicture() {
  const StakeRow* row = FindStake(gamestartcoin);
  // A stake without a row counts as small, so exactly one of the two pictures is active.
  const bool large = row && row->goldbox;
  goldbag->SetActive(!large);
  goldbox->SetActive(large);
}

// Launches ---------------------------------------------------------------------------------------

bool Mainish::LaunchAllowed() const {
  // A raised playerreadf flag refuses the launch too, even when no read is in flight.
  return !engine::SceneManager::IsLoadPending() && !readInFlight_ &&
         !net::RetryFlagRaised(&Connectiontry::playerreadf);
}

void Mainish::DunkGameStart() {
  // The false is passed on purpose: the hub outlives its matches, so dunkDgame could still be true
  // from an earlier one-diamond game. The other staked launches do the same with their flags.
  LaunchBanked(replay::Game::Dunk, replay::Mode::Staked, records::scene::kDunk, &Mainish::dunkDgame,
               false);
}

void Mainish::DunkGameDiamonStart() {
  LaunchBanked(replay::Game::Dunk, replay::Mode::Diamond, records::scene::kDunk,
               &Mainish::dunkDgame, true);
}

void Mainish::TowerGameStart() {
  LaunchBanked(replay::Game::Tower, replay::Mode::Staked, records::scene::kTower,
               &Mainish::TowerDgame, false);
}

void Mainish::TowerGameDiamonStart() {
  LaunchBanked(replay::Game::Tower, replay::Mode::Diamond, records::scene::kTower,
               &Mainish::TowerDgame, true);
}

void Mainish::StackGameStart() {
  LaunchBanked(replay::Game::Stack, replay::Mode::Staked, records::scene::kStack,
               &Mainish::StackDgame, false);
}

void Mainish::StackGameDiamonStart() {
  LaunchBanked(replay::Game::Stack, replay::Mode::Diamond, records::scene::kStack,
               &Mainish::StackDgame, true);
}

void Mainish::DunkKing() {
  LaunchBanked(replay::Game::King, replay::Mode::King, records::scene::kKingDunk, &Mainish::kingad,
               false);
}

void Mainish::Kingad() {
  // With 4 required, 3 watched returns without any notice and 4 goes on to the launch.
  if (watchad < finalmustwatch) return;
  LaunchBanked(replay::Game::King, replay::Mode::KingAd, records::scene::kKingDunk,
               &Mainish::kingad, true);
}

void Mainish::Demantowerdioamondplay() {
  towerdiamondinfo->SetActive(true);
}

// Advertisement requirement ----------------------------------------------------------------------

int32_t Mainish::LoadMustWatch() {
  if (platform::PlayerPrefs::HasKey(kMustWatchKey)) {
    int32_t value = platform::PlayerPrefs::GetInt(kMustWatchKey);
    engine::Debug::Log("MustWatch loaded: " + std::to_string(value));
    return value == 0 ? 2 : value;
  }
  engine::Debug::Log("No MustWatch value found. Returning default (0).");
  // Set only when the key is missing; a stored 0 also returns 2 but leaves mustwatch as it was.
  mustwatch = 2;
  return 2;
}

void Mainish::SaveMustWatch(int32_t value) {
  // Changes the preference alone: savedmustwatch keeps its value, so this call does not move the
  // bound Getdunkdata uses.
  platform::PlayerPrefs::SetInt(kMustWatchKey, value);
  platform::PlayerPrefs::Save();
  engine::Debug::Log("MustWatch saved: " + std::to_string(value));
}

// Other screens, logout, quit --------------------------------------------------------------------

void Mainish::Gamehistory() {
  engine::SceneManager::LoadScene(records::scene::kGamehistory);
}

void Mainish::Purchasehistory() {
  engine::SceneManager::LoadScene(records::scene::kPurchasehistory);
}

void Mainish::Leaderscene() {
  engine::SceneManager::LoadScene(records::scene::kLeaderscene);
}

void Mainish::Gameinfos() {
  gameinfos->SetActive(false);
  // Each call schedules its own showing. Calls at 0 s and 0.3 s show the panel at 0.5 s and again
  // at 0.8 s.
  Invoke([this] { Gameinfosactive(); }, 0.5f);
}

void Mainish::Gameinfosactive() {
  gameinfos->SetActive(true);
}

void Mainish::ClearUserData() {
  // The credentials go before the quit is requested; QuitGame leaves them in place.
  accounts::SavedCredentials::Clear();
  platform::Remote().Logout();
  platform::System::Quit();
}

void Mainish::QuitGame() {
  platform::Remote().Logout();
  platform::System::Quit();
}

// Statistics texts -------------------------------------------------------------------------------

Mainish::Counters Mainish::CountersOf(CounterTriple StakeRow::*game) {
  // The array starts unset and has room for 7 groups, so the table needs exactly 7 rows: an eighth
  // would write past the end, and a missing one would leave pointers that Unpack and Pack follow.
  // The pointers lead into this hub's own fields and are valid only while it lives.
  Counters counters;
  for (std::size_t i = 0; i < kStakeTable.size(); ++i) {
    const CounterTriple& c = kStakeTable[i].*game;
    counters[i] = {&(this->*c.played), &(this->*c.won), &(this->*c.lost)};
  }
  return counters;
}

void Mainish::Gettowerdata() {
  Unpack(ingametower, CountersOf(&StakeRow::tower));
  // Has to follow Unpack, which fills the three free-game counters used here.
  ShowFreeGames(FreeGamesOf(s00, s00w, s00l), FreeT, freetower);
}

void Mainish::Getstackdata() {
  Unpack(ingamestack, CountersOf(&StakeRow::stack));
  ShowFreeGames(FreeGamesOf(c00, c00w, c00l), FreeS, freeStack);
}

void Mainish::Getdunkdata() {
  if (records::ThreeCounterText::Read(ingamedunk, ka, kaw, kal)) {
    // The requirement grows with the games played: ka 4 and a saved 2 give 5, while ka 0 and a
    // saved 2 give 2.
    finalmustwatch = std::max(ka + 1, savedmustwatch);
    return;
  }
  engine::Debug::LogError("bad KD data");
  // Unreadable text counts as no games played, so the requirement falls back to the saved one, but
  // not below 1.
  ka = kaw = kal = 0;
  finalmustwatch = std::max(savedmustwatch, 1);
}

void Mainish::GetKingdunkdata() {
  if (!records::ThreeCounterText::Read(ingameGame, KD, KDW, KDL))
    engine::Debug::LogError("bad KD data");
}

void Mainish::Towerstatusupdate() {
  // Until this runs, ingametower still holds the old counts, and PlayerRow sends the text as it
  // stands. The other three packing methods matter for the same reason.
  ingametower = Pack(CountersOf(&StakeRow::tower));
}

void Mainish::Stackstatusupdate() {
  ingamestack = Pack(CountersOf(&StakeRow::stack));
}

void Mainish::Dunkstatusupdate() {
  ingamedunk = records::ThreeCounterText::Write(ka, kaw, kal);
}

void Mainish::Kingdunkupdate() {
  ingameGame = records::ThreeCounterText::Write(KD, KDW, KDL);
}

}  // namespace hub
