#include "hub/Mainish.h"

#include <algorithm>

#include "engagement/Leader.h"
#include "engine/Log.h"
#include "engine/Object.h"
#include "engine/Runtime.h"
#include "engine/SceneManager.h"
#include "engine/Widgets.h"
#include "hub/SessionCheck.h"
#include "net/GuardedOperation.h"
#include "platform/PreferencesStore.h"
#include "platform/RemoteClient.h"
#include "platform/System.h"
#include "records/Gamesit.h"
#include "records/MoneyLimits.h"
#include "records/StakeStatsText.h"
#include "records/ThreeCounterText.h"

namespace hub {

using net::Connectiontry;

namespace {

constexpr const char* kMainScene = "Mainscen";
constexpr const char* kMustWatchKey = "MustWatch";

struct PrizeRow {
  int32_t stake, prize, panel;  // panel: which condition panel is shown, 1 to 3
};
constexpr std::array<PrizeRow, 6> kPrizes = {
    {{10, 17, 1}, {20, 36, 1}, {50, 90, 1}, {100, 190, 2}, {200, 400, 2}, {500, 1000, 3}}};
static_assert(
    [] {
      for (const PrizeRow& r : kPrizes)
        if (r.prize > records::kLargestGamePrize) return false;
      return true;
    }(),
    "the server's write rule must allow every prize");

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

template <class Counters>
std::string Pack(const Counters& counters) {
  records::StakeStatsText stats;
  for (std::size_t i = 0; i < counters.size(); ++i)
    stats.at(records::StakeStatsText::kKeys[i]) = {*counters[i][0], *counters[i][1],
                                                   *counters[i][2]};
  return stats.Write();
}

/// FreeT / FreeS show 10 minus the free games played; the button goes only once that is negative.
void ShowFreeGames(int64_t played, int64_t won, int64_t lost, engine::Text* count,
                   engine::GameObject* button) {
  count->text = std::to_string(won + lost - played + 10);
  button->SetActive(!(played > won + lost + 10));
}

}  // namespace

Mainish* Mainish::instance = nullptr;

// Creation, enabling, start ----------------------------------------------------------------------

void Mainish::Awake() {
  gamestartcoin = 20;
  currentIndex = 1;
  if (instance) return;
  instance = this;
  engine::Object::DontDestroyOnLoad(gameObject());
  sceneListener_ =
      engine::Runtime::Current()->AddSceneLoadedListener([this](const std::string& scene) {
        gameObject()->root()->SetActive(engine::SceneManager::SameSceneName(scene, kMainScene));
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
  savedmustwatch = LoadMustWatch();
  platform::System::SetKeepScreenAwake(true);
  dmodelinfo = platform::System::DeviceModel();
}

void Mainish::OnDestroy() {
  if (instance != this) return;
  engine::Runtime::Current()->RemoveSceneLoadedListener(sceneListener_);
  instance = nullptr;
}

// Every frame ------------------------------------------------------------------------------------

void Mainish::Update() {
  gamecointext->text = std::to_string(gamestartcoin);
  auto row = std::find_if(kPrizes.begin(), kPrizes.end(),
                          [this](const PrizeRow& r) { return r.stake == gamestartcoin; });
  if (row != kPrizes.end()) {
    gameprize = row->prize;
    condition1->SetActive(row->panel == 1);
    condition2->SetActive(row->panel == 2);
    condition3->SetActive(row->panel == 3);
  }
  gameprizetext->text = std::to_string(gameprize);
  // Wide arithmetic: a large balance times 1000 does not fit an int32.
  int64_t balanceAfterWin =
      ingamegold > gamestartcoin ? int64_t{gameprize} + ingamegold - gamestartcoin : gameprize;
  condition1text->text = std::to_string(1000 * balanceAfterWin);
  SyncCanvas();
}

void Mainish::SyncCanvas() {
  canvasgold->text = std::to_string(ingamegold);
  canvasdiamond->text = std::to_string(ingamediamond);
}

// Stake arrows -----------------------------------------------------------------------------------

void Mainish::increasestartcoins() {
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
  goldbag->SetActive(gamestartcoin <= 50);
  goldbox->SetActive(gamestartcoin > 50);
}

// Launches ---------------------------------------------------------------------------------------

bool Mainish::TakeStake() {
  if (ingamegold < gamestartcoin) {
    NotenoughtGold->SetActive(true);
    return false;
  }
  ingamegold -= gamestartcoin;
  ingametotalGloos -= gamestartcoin;
  return true;
}

bool Mainish::TakeDiamond() {
  if (ingamediamond < 1) {
    NotenoughtDoimond->SetActive(true);
    return false;
  }
  ingamediamond -= 1;
  return true;
}

void Mainish::DunkGameStart() {
  if (!TakeStake()) return;
  dunkDgame = false;
  engine::SceneManager::LoadScene("Dunk");
}

void Mainish::DunkGameDiamonStart() {
  if (!TakeDiamond()) return;
  dunkDgame = true;
  engine::SceneManager::LoadScene("Dunk");
}

void Mainish::TowerGameStart() {
  if (!TakeStake()) return;
  TowerDgame = false;
  engine::SceneManager::LoadScene("F1");
}

void Mainish::TowerGameDiamonStart() {
  if (!TakeDiamond()) return;
  TowerDgame = true;
  engine::SceneManager::LoadScene("F1");
}

void Mainish::StackGameStart() {
  if (!TakeStake()) return;
  StackDgame = false;
  engine::SceneManager::LoadScene("Stack");
}

void Mainish::StackGameDiamonStart() {
  if (!TakeDiamond()) return;
  StackDgame = true;
  engine::SceneManager::LoadScene("Stack");
}

void Mainish::DunkKing() {
  if (ingamegold < 2) {
    NotenoughtGold->SetActive(true);
    return;
  }
  ingamegold -= 2;
  kingad = false;
  engine::SceneManager::LoadScene("KINGDUNK");
}

void Mainish::Kingad() {
  if (watchad != finalmustwatch) return;
  kingad = true;
  SaveMustWatch(mustwatch);
  engine::SceneManager::LoadScene("KINGDUNK");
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
  mustwatch = 2;
  return 2;
}

void Mainish::SaveMustWatch(int32_t value) {
  platform::PlayerPrefs::SetInt(kMustWatchKey, value);
  platform::PlayerPrefs::Save();
  engine::Debug::Log("MustWatch saved: " + std::to_string(value));
}

// Other screens, logout, quit --------------------------------------------------------------------

void Mainish::Gamehistory() {
  engine::SceneManager::LoadScene("Gamehistory");
}

void Mainish::Purchasehistory() {
  engine::SceneManager::LoadScene("purchasehistory");
}

void Mainish::Leaderscene() {
  engine::SceneManager::LoadScene("Leaderscene");
}

void Mainish::Gameinfos() {
  gameinfos->SetActive(false);
  Invoke([this] { Gameinfosactive(); }, 0.5f);
}

void Mainish::Gameinfosactive() {
  gameinfos->SetActive(true);
}

void Mainish::ClearUserData() {
  accounts::SavedCredentials::Clear();
  platform::Remote().Logout();
  platform::System::Quit();
}

void Mainish::QuitGame() {
  platform::Remote().Logout();
  platform::System::Quit();
}

// Server reads and writes ------------------------------------------------------------------------

void Mainish::Readfromsercer() {
  if (!net::BeginGuarded(&Connectiontry::playerreadf)) return;
  engine::Ref<Mainish> self(this);
  CheckSession(&Connectiontry::playerreadf, [self] {
    if (!self) return;
    self->GoRead();
    net::SetRetryFlag(&Connectiontry::playerreadf, false);  // GoRead raises it again if it fails
  });
}

void Mainish::GoRead() {
  if (!net::BeginGuarded(&Connectiontry::playerreadf)) return;
  platform::RemoteData& remote = platform::Remote();
  records::Player filter;
  filter.user_id = remote.CurrentUserId();
  engine::Ref<Mainish> self(this);
  remote.ReadRows<records::Player>(
      "player/data/", filter, [self](std::vector<records::Player> rows) {
        if (!self) return;
        if (rows.empty()) {
          net::SetRetryFlag(&Connectiontry::playerreadf, true);
          engine::Debug::LogWarning("No results!");
          return;
        }
        self->TakePlayerRow(rows.front());
        net::HideNetout();
        net::ShowBusyMessage(false);
        net::SetRetryFlag(&Connectiontry::playerreadf, false);
        self->RefreshLeaderboardOnce();
        records::Gamesit site;
        site.id = rows.front().gameup;
        platform::Remote().ReadRows<records::Gamesit>(
            "player/gamesit/", site, [self](std::vector<records::Gamesit> sites) {
              if (!self || sites.empty()) return;
              self->vercheck = sites.front().upcondition;
              self->warcheck = sites.front().warncondition;
              net::ShowBusyMessage(false);
              self->ApplyAvailability(self->vercheck);
            });
      });
}

void Mainish::RefreshLeaderboardOnce() {
  engagement::Leader* leader = engagement::Leader::instance;
  if (!leader || !leader->needupdte || !leadupdate) return;
  leader->Init();
  leader->needupdte = false;
  leadupdate = false;
}

void Mainish::ApplyAvailability(int32_t code) {
  if (code == 114) return;
  auto show = [](engine::GameObject* o, bool on) {
    if (o) o->SetActive(on);
  };
  show(needupdatetxt, true);
  show(serverbusytxt, false);
  if (code == 404) {
    show(serverbusytxt, true);
    show(needupdatetxt, false);
    return;
  }
  // A leading 1, then one digit per game entry: 1 shown, 0 hidden; only one entry closes.
  static const std::pair<int32_t, int> kClosing[] = {
      {10111, 0}, {11011, 1}, {11101, 2}, {11110, 3}};
  for (auto [closing, entry] : kClosing) {
    if (code != closing) continue;
    engine::GameObject* entries[] = {G1, G2, G3, G4};
    for (int i = 0; i < 4; ++i) show(entries[i], i != entry);
    show(needupdatetxt, false);
    show(serverbusytxt, false);
    return;
  }
}

void Mainish::TakePlayerRow(const records::Player& row) {
  ingamegold = row.gold;
  ingamediamond = row.diamond;
  ingametotalDget = row.totalDget;
  ingametotalMget = row.totalMget;
  ingametower = row.tower;
  ingamedunk = row.dunk;
  ingamestack = row.Stack;
  ingameGame = row.Game;
  ingamecheck = row.inGame;
  ingametotalGbuy = row.totalGbuy;
  ingametotalGwin = row.totalGwin;
  ingametotalGloos = row.totalGloos;
  dmodelinfo = row.dmodel;
  if (ingamediamond == -1 && userban) userban->SetActive(true);
  Getdunkdata();
  GetKingdunkdata();
  Gettowerdata();
  Getstackdata();
  SyncCanvas();
}

void Mainish::Updateserver() {
  if (!net::BeginGuarded(&Connectiontry::playerupdatef)) return;
  engine::Ref<Mainish> self(this);
  CheckSession(&Connectiontry::playerupdatef, [self] {
    if (!self) return;
    self->Goupdate();
    net::SetRetryFlag(&Connectiontry::playerupdatef,
                      false);  // Goupdate raises it again if it fails
  });
}

void Mainish::Goupdate() {
  if (!net::BeginGuarded(&Connectiontry::playerupdatef)) return;
  Dunkstatusupdate();
  Towerstatusupdate();
  Kingdunkupdate();
  Stackstatusupdate();
  engine::Ref<Mainish> self(this);
  platform::Remote().UpdateRow("player/data/", PlayerRow(), [self](bool ok) {
    if (!ok) {
      engine::Debug::Log("Update failed!");
      net::SetRetryFlag(&Connectiontry::playerupdatef, true);
      return;
    }
    engine::Debug::Log("Update done!");
    net::ShowBusyMessage(false);
    net::SetRetryFlag(&Connectiontry::playerupdatef, false);
    net::HideNetout();
    if (self) self->mainupdatedone = true;
  });
}

void Mainish::Rewritereg() {
  net::ShowBusyMessage(true);
  // The reduced write sends the texts as they stand and leaves Stack, Game and dmodel empty.
  records::Player row = PlayerRow();
  row.Stack.clear();
  row.Game.clear();
  row.dmodel.clear();
  platform::Remote().UpdateRow("player/data/", row, [](bool ok) {
    if (!ok) {
      engine::Debug::Log("Update failed!");
      return;
    }
    net::ShowBusyMessage(false);
    engine::Debug::Log(" Player Update done!");
  });
}

records::Player Mainish::PlayerRow() const {
  const platform::RemoteData& remote = platform::Remote();
  records::Player p;
  p.user_id = remote.CurrentUserId();
  p.name = remote.CurrentUserName();
  p.gold = ingamegold;
  p.diamond = ingamediamond;
  p.tower = ingametower;
  p.dunk = ingamedunk;
  p.inGame = ingamecheck;
  p.totalDget = ingametotalDget;
  p.totalGbuy = ingametotalGbuy;
  p.totalGwin = ingametotalGwin;
  p.totalGloos = ingametotalGloos;
  p.totalMget = ingametotalMget;
  p.gameup = 1;
  p.Stack = ingamestack;
  p.Game = ingameGame;
  p.dmodel = dmodelinfo;
  return p;
}

// Statistics texts -------------------------------------------------------------------------------

Mainish::Counters Mainish::TowerCounters() {
  return {{{&s10, &s10w, &s10l},
           {&s20, &s20w, &s20l},
           {&s50, &s50w, &s50l},
           {&s100, &s100w, &s100l},
           {&s200, &s200w, &s200l},
           {&s500, &s500w, &s500l},
           {&s00, &s00w, &s00l}}};
}

Mainish::Counters Mainish::StackCounters() {
  return {{{&c10, &c10w, &c10l},
           {&c20, &c20w, &c20l},
           {&c50, &c50w, &c50l},
           {&c100, &c100w, &c100l},
           {&c200, &c200w, &c200l},
           {&c500, &c500w, &c500l},
           {&c00, &c00w, &c00l}}};
}

void Mainish::Gettowerdata() {
  Unpack(ingametower, TowerCounters());
  ShowFreeGames(s00, s00w, s00l, FreeT, freetower);
}

void Mainish::Getstackdata() {
  Unpack(ingamestack, StackCounters());
  ShowFreeGames(c00, c00w, c00l, FreeS, freeStack);
}

void Mainish::Getdunkdata() {
  if (records::ThreeCounterText::Read(ingamedunk, ka, kaw, kal)) {
    finalmustwatch = std::max(ka + 1, savedmustwatch);
    return;
  }
  engine::Debug::LogError("bad KD data");
  ka = kaw = kal = 0;
  finalmustwatch = std::max(savedmustwatch, 1);
}

void Mainish::GetKingdunkdata() {
  if (!records::ThreeCounterText::Read(ingameGame, KD, KDW, KDL))
    engine::Debug::LogError("bad KD data");
}

void Mainish::Towerstatusupdate() {
  ingametower = Pack(TowerCounters());
}

void Mainish::Stackstatusupdate() {
  ingamestack = Pack(StackCounters());
}

void Mainish::Dunkstatusupdate() {
  ingamedunk = records::ThreeCounterText::Write(ka, kaw, kal);
}

void Mainish::Kingdunkupdate() {
  ingameGame = records::ThreeCounterText::Write(KD, KDW, KDL);
}

}  // namespace hub
