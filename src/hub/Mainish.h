#pragma once
// The main hub: the signed-in player's record in memory (the Player row with its statistics texts
// unpacked into counters), the stake ladder and prize table, the balances on screen and every game
// launch. Game scenes, money and engagement screens read and change its fields through `instance`
// while their own scenes are loaded, and its write sends them to the server.
//
// Lifetime: the hub lives on the screen of "Mainscen", whose root survives scene changes. When
// another scene loads, that screen is deactivated (the hub keeps its fields and stays reachable);
// when "Mainscen" loads again, the screen is reactivated instead of being built anew, and the hub,
// enabled again, reads the record again.
//
// Sources: Mainish.cpp (screen refresh, stake arrows, launches, preferences, statistics packing),
// MainishServer.cpp (the guarded read and write); what the screen shows is worked out by the pure
// functions of HubRules.h and the rows of StakeTable.h.

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "accounts/SavedCredentials.h"
#include "engine/Component.h"
#include "records/Bookings.h"
#include "records/Player.h"
#include "replay/Recorder.h"

namespace engine {
class Text;
}
namespace ui {
class CountUp;
}

namespace hub {

struct CounterTriple;
struct StakeRow;

class Mainish : public engine::Component {
 public:
  /// The registered hub (null before it wakes and after it is destroyed).
  static Mainish* instance;

  // --- Record copy: the Player row in memory ----------------------------------------------------
  int32_t ingamegold = 0;
  int32_t ingamediamond = 0;
  std::string ingametower;  // tower statistics text
  std::string ingamedunk;   // king-dunk games opened by advertisements, three-counter text
  std::string ingameGame;   // king-dunk games paid with gold, three-counter text
  std::string ingamestack;  // stack statistics text
  std::string ingamecheck;  // audit line
  int32_t ingametotalGbuy = 0;
  int32_t ingametotalGwin = 0;
  int32_t ingametotalGloos = 0;
  int32_t ingametotalMget = 0;
  int32_t ingametotalDget = 0;
  std::string dmodelinfo;  // the dmodel text to write: device model, or the spin record
  int32_t vercheck = 0;    // upcondition of the player's Gamesit row
  int32_t warcheck = 0;    // warncondition of the player's Gamesit row

  // --- Counters: played, won, lost per stake group (columns of StakeTable.h) ---------------------
  // Dunk counters; in memory only.
  int32_t d10 = 0, d10w = 0, d10l = 0;
  int32_t d50 = 0, d50w = 0, d50l = 0;
  int32_t d20 = 0, d20w = 0, d20l = 0;
  int32_t d100 = 0, d100w = 0, d100l = 0;
  int32_t d200 = 0, d200w = 0, d200l = 0;
  int32_t d500 = 0, d500w = 0, d500l = 0;
  int32_t d00 = 0, d00w = 0, d00l = 0;
  // Stack counters, unpacked from and packed into ingamestack.
  int32_t c10 = 0, c10w = 0, c10l = 0;
  int32_t c50 = 0, c50w = 0, c50l = 0;
  int32_t c20 = 0, c20w = 0, c20l = 0;
  int32_t c100 = 0, c100w = 0, c100l = 0;
  int32_t c200 = 0, c200w = 0, c200l = 0;
  int32_t c500 = 0, c500w = 0, c500l = 0;
  int32_t c00 = 0, c00w = 0, c00l = 0;
  // Tower counters, unpacked from and packed into ingametower.
  int32_t s10 = 0, s50 = 0, s20 = 0;
  int32_t s10w = 0, s50w = 0, s20w = 0;
  int32_t s10l = 0, s50l = 0, s20l = 0;
  int32_t s00 = 0, s00w = 0, s00l = 0;
  int32_t s100 = 0, s100w = 0, s100l = 0;
  int32_t s200 = 0, s200w = 0, s200l = 0;
  int32_t s500 = 0, s500w = 0, s500l = 0;
  // King-dunk counters, unpacked from and packed into ingameGame and ingamedunk.
  int32_t KD = 0, KDW = 0, KDL = 0;  // games paid with gold
  int32_t ka = 0, kaw = 0, kal = 0;  // games opened by advertisements

  // --- Stake and prize ---------------------------------------------------------------------------
  /// The stakes of the ladder (the rows of StakeTable.h, which checks that they agree).
  static constexpr std::array<int32_t, 6> kLadder = {10, 20, 50, 100, 200, 500};
  std::array<int32_t, 6> values = kLadder;  // the stake ladder
  int32_t currentIndex = 1;                 // position of gamestartcoin in values
  int32_t gamestartcoin = 10;               // the chosen stake
  int32_t gameprize = 17;                   // prize for the chosen stake

  // --- Launch flags: what kind of game is being started ------------------------------------------
  bool dunkDgame = false;  // the dunk game being started is a one-diamond game
  bool StackDgame = false;
  bool TowerDgame = false;
  bool kingad = false;  // the king-dunk game being started was opened by advertisements

  // --- Advertisement requirement (king dunk opened by advertisements) ----------------------------
  int32_t watchad = 0;         // rewarded-advertisement impressions toward the next game
  int32_t mustwatch = 0;       // advertisements required when the advertisement panel opened
  int32_t finalmustwatch = 0;  // advertisements required now
  int32_t savedmustwatch = 0;  // the requirement saved in the preferences

  // --- Sync flags
  // ----------------------------------------------------------------------------------
  bool leadupdate =
      true;  // this visit to the hub may still start a leaderboard refresh after a read
  bool mainupdatedone = false;  // the last Player write succeeded
  /// Refreshes the leaderboard when it has asked for a refresh, and says whether it did (the
  /// scene wires it to the board, which lives above the hub).
  std::function<bool()> refreshLeaderboard;

  // --- Saved credentials' preference keys -------------------------------------------------------
  static constexpr const char* UsernamesKey = accounts::SavedCredentials::UsernamesKey;
  static constexpr const char* Pass1sKey = accounts::SavedCredentials::Pass1sKey;

  // --- Widgets, set by the scene builder
  // -----------------------------------------------------------
  engine::Text* ingamename = nullptr;
  engine::Text* canvasgold = nullptr;
  engine::Text* canvasdiamond = nullptr;
  // What shows the balances on canvasgold and canvasdiamond, counting up when they rise once the
  // player's record has been shown; without them the labels show the balances as they are.
  ui::CountUp* goldcount = nullptr;
  ui::CountUp* diamondcount = nullptr;
  engine::Text* gamecointext = nullptr;
  engine::Text* gameprizetext = nullptr;
  engine::GameObject* goldbag = nullptr;  // small gold picture
  engine::GameObject* goldbox = nullptr;  // large gold picture
  engine::GameObject* condition1 = nullptr;
  engine::GameObject* condition2 = nullptr;
  engine::GameObject* condition3 = nullptr;
  engine::Text* condition1text = nullptr;  // the money value of the balance after a win
  engine::GameObject* G1 = nullptr;  // the four game entries the server can close one at a time
  engine::GameObject* G2 = nullptr;
  engine::GameObject* G3 = nullptr;
  engine::GameObject* G4 = nullptr;
  engine::GameObject* freetower = nullptr;
  engine::GameObject* freeStack = nullptr;
  engine::Text* FreeT = nullptr;  // free tower games left
  engine::Text* FreeS = nullptr;  // free stack games left
  engine::GameObject* NotenoughtGold = nullptr;
  engine::GameObject* NotenoughtDoimond = nullptr;
  engine::GameObject* towerdiamondinfo = nullptr;
  engine::GameObject* needupdatetxt = nullptr;
  engine::GameObject* serverbusytxt = nullptr;
  engine::GameObject* userban = nullptr;
  engine::GameObject* gameinfos = nullptr;

  /// Sets the stake to 20 and registers this hub when none is live; keeps its screen across scenes.
  void Awake() override;
  /// Reads the player's record, shows the user name and turns the client's diagnostic logging on.
  void OnEnable() override;
  /// Resets watchad, loads the advertisement requirement, keeps the screen awake and takes the
  /// device model as dmodelinfo until the read brings the stored one.
  void Start() override;
  /// Stake, prize, condition panel and number, balances.
  void Update() override;
  void OnDestroy() override;

  /// The stake arrows: one step along the ladder, nothing at its ends; the gold picture follows.
  void increasestartcoins();
  void deacrementstartcoins();

  /// Game launches: each checks its price, asks the server for the match's ticket (which takes
  /// the stake, the diamond or the king's 2 gold), shows the balances the ticket answered, hands
  /// the ticket's setup to the game's recording and loads the game's scene; the busy message
  /// covers the wait. Too little gold or too few diamonds, here or at the server, shows the
  /// notice for it; offline, or without an answer, no game starts (a second press asks again
  /// under the same key, so one ticket is ever booked for it).
  void DunkGameStart();
  void DunkGameDiamonStart();
  void TowerGameStart();
  void TowerGameDiamonStart();
  void StackGameStart();
  void StackGameDiamonStart();
  /// King dunk for 2 gold.
  void DunkKing();
  /// King dunk opened by advertisements: once watchad has reached finalmustwatch. The game uses
  /// the advertisements up: watchad starts again from 0 for the next one.
  void Kingad();
  /// Shows the tower one-diamond information panel.
  void Demantowerdioamondplay();
  /// Balances to canvasgold and canvasdiamond (counting up from the second read on).
  void SyncCanvas();
  /// The saved advertisement requirement: "MustWatch", or 2 when it is missing or 0.
  int32_t LoadMustWatch();
  /// Saves "MustWatch" and flushes the preferences.
  void SaveMustWatch(int32_t mustwatch);
  /// Load "Gamehistory", "purchasehistory" and "Leaderscene".
  void Gamehistory();
  void Purchasehistory();
  void Leaderscene();
  /// Hides gameinfos and shows it again 0.5 s later.
  void Gameinfos();
  void Gameinfosactive();
  /// Logout: deletes the saved credentials, logs the client out and closes the app.
  void ClearUserData();
  /// Logs the client out and closes the app.
  void QuitGame();

  /// The launched match has ended, won or not (its managers call this once its outcome shows):
  /// its recording is finished, its result kept in the preferences and sent with the outcome as
  /// claimed; the balances become the server's
  /// answer. A result that gets no answer stays kept for the next sign-in. Nothing outside a
  /// ticketed match.
  void MatchEnded(bool won);
  /// Takes the money fields the server answered as the record's and shows them.
  void TakeMoney(const records::MoneyFields& money);
  /// Sends the signed-in account's results kept from earlier runs (UnsentResults::SendKept), as a
  /// sign-in does: a result paid after the hub has read the record shows its paid balance on the
  /// hub at once, and one notice tells of any the server refused.
  static void SendKeptResults();
  /// A rewarded advertisement was watched: counted in watchad, and booked with the server, whose
  /// king dunk opened by advertisements needs one booked since the last such game.
  void AdWatched();
  /// Whether a launch is waiting for its ticket.
  bool TicketPending() const { return ticketInFlight_; }
  /// Whether a ticket or a match result has been sent and not yet answered: a quit waits a
  /// moment for their answers.
  bool BookingsPending() const { return bookingsInFlight_ > 0; }

  /// Reads the player's record: the Player row into the hub (statistics unpacked), then the
  /// Gamesit row of its gameup into vercheck and warcheck. Logs the warning "No results!" when
  /// there is no Player row. Never replaces changes the server has not acknowledged: while a
  /// write is pending or on its way, that write goes first and its success runs the read, and a
  /// row that predates a change made since the read was sent is not taken (the read runs again).
  void Readfromsercer();
  void GoRead();
  /// Packs the statistics and writes the whole Player row; "Update done!" sets mainupdatedone,
  /// "Update failed!" otherwise. The record is kept in the preferences first (UnsentWrite.h) and
  /// forgotten once the server has acknowledged it. One write is on its way at a time: a write
  /// asked for meanwhile sends the latest record once the one on its way has been answered.
  void Updateserver();
  void Goupdate();
  /// Updateserver, then acknowledged() once the server has acknowledged a write that carries the
  /// record as it is at this call (after a failure, when a re-run's write is acknowledged). Not
  /// called when the hub is destroyed first.
  void UpdateserverThen(std::function<void()> acknowledged);
  /// acknowledged() once the server has acknowledged a write that carries the record as it is at
  /// this call; sends nothing itself. Not called when the hub is destroyed first.
  void WhenWritten(std::function<void()> acknowledged);
  /// Keeps the record as it is now as the latest unsent write and counts it as pending until a
  /// write carries it: a quit loses nothing (the next sign-in sends it) and no read answering
  /// meanwhile replaces it. For a change whose write follows later.
  void KeepChanges();
  /// A reduced write for a screen button: statistics not packed, Stack, Game and dmodel sent empty.
  /// The busy message shows while it is on its way, and goes with its answer, whatever it is.
  void Rewritereg();
  /// Whether the record in memory holds changes the server has not acknowledged: a write is
  /// pending or on its way. A screen that reads the Player row must not take its balances then.
  bool WritePending() const;
  /// Whether a game may be launched now: no scene load is pending (two clicks in one frame
  /// launch one game) and the record's read, Gamesit row included, is not on its way.
  bool LaunchAllowed() const;

  /// Unpack the statistics texts into the counters (tower and stack also update the free-game
  /// counts; the advertisement-opened counters also the advertisement requirement).
  void Gettowerdata();
  void Getdunkdata();
  void Getstackdata();
  void GetKingdunkdata();
  /// Pack the counters into the statistics texts.
  void Towerstatusupdate();
  void Dunkstatusupdate();
  void Stackstatusupdate();
  void Kingdunkupdate();
  /// The Player row in memory, as the writes send it (statistics texts as they stand).
  records::Player PlayerRow() const;

 private:
  using Counters = std::array<std::array<int32_t*, 3>, 7>;  // played, won, lost per stake group
  /// This hub's counters of one game (a column of the stake table), in the table's order.
  Counters CountersOf(CounterTriple StakeRow::*game);
  /// A launch waiting for its ticket; its key stays until the server has answered it.
  struct Launch {
    records::TicketRequest request;
    replay::Game game;
    replay::Mode mode;
    const char* scene;
    bool Mainish::*flag;  // the mode flag set when the ticket arrives (dunkDgame, kingad, ...)
    bool flagValue;
    int32_t user;  // the account that asked
  };
  /// A ticketed launch of the scene in the mode; what is short for its price shows its notice.
  void LaunchBanked(replay::Game game, replay::Mode mode, const char* scene, bool Mainish::*flag,
                    bool flagValue);
  void TicketAnswered(records::BookingAnswer answer, const records::MatchTicket& ticket);
  /// Copies a read Player row into memory and unpacks its statistics.
  void TakePlayerRow(const records::Player& row);
  /// Runs refreshLeaderboard after a read when a win logo was shown, once per hub.
  void RefreshLeaderboardOnce();
  /// Shows the notices and game entries an availability code asks for.
  void ApplyAvailability(int32_t code);
  /// goldbox for stakes above 50, goldbag otherwise.
  void MoveGoldPicture();
  /// The read and the write once the session check has matched: false when they stopped because
  /// the phone is offline (nothing was sent).
  bool SendRead();
  bool SendWrite();
  /// The Player read's answer; sentAt is recordVersion_ when it was sent.
  void ReadAnswered(const records::Player& row, uint64_t sentAt);
  /// The read is done, or failed: runs it again when that was asked for meanwhile, otherwise ends
  /// the guarded read.
  void ReadFinished(bool ok);
  /// The write's answer; kept is keptVersion_, sent recordVersion_ and epoch moneyEpoch_ when it
  /// was sent.
  void WriteAnswered(records::BookingAnswer answer, const records::MoneyFields& money,
                     uint64_t kept, uint64_t sent, uint64_t epoch);
  /// The money of a booking's answer: taken and shown, and what older answers say is stale from
  /// now on.
  void BookingAnswered(const records::MoneyFields& money);
  /// A booking has been answered: the read asked for while it was on its way runs now.
  void BookingDone();
  /// Packs the statistics and keeps the record as the latest unsent write.
  void KeepUnsent();

  int sceneListener_ = 0;
  uint64_t recordVersion_ = 0;    // counts changes to the record in memory: launches and writes
  uint64_t keptVersion_ = 0;      // counts records kept as the latest unsent write
  bool readInFlight_ = false;     // from the read's session check to its Gamesit answer
  bool readAgain_ = false;        // a read was asked for while one was on its way
  bool writeInFlight_ = false;    // from the write's session check to its answer
  bool writeAgain_ = false;       // a write was asked for while one was on its way
  bool balancesShown_ = false;    // the first read record's balances are on screen
  std::optional<Launch> launch_;  // the launch whose ticket is asked for (or was, unanswered)
  bool ticketInFlight_ = false;
  struct Playing {
    records::MatchTicket ticket;
    std::string resultKey;
    int32_t user;
  };
  std::optional<Playing> playing_;              // the ticketed match on screen
  std::unique_ptr<replay::Recorder> recorder_;  // records it from its scene's first frame
  uint64_t moneyEpoch_ = 0;   // counts booking answers: a write sent before one answers stale money
  int bookingsInFlight_ = 0;  // bookings sent and not answered
  bool readAfterBookings_ = false;  // a read waits for them
  // Callers waiting for the acknowledgement of a write sent at recordVersion_ >= first.
  std::vector<std::pair<uint64_t, std::function<void()>>> acknowledgedThen_;
};

}  // namespace hub
