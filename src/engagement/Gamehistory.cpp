/*
 * Fills the history screen from the hub's counters through tables of member pointers, so the same
 * loops serve all games and stakes. Enabling the screen arms once and starts the hub's read;
 * Update waits until no message is showing, then copies the counters a single time. TextField
 * searches the same tables, which tie a counter's name to its text and its hub field.
 */
#include "engagement/Gamehistory.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "engagement/LastGame.h"
#include "engine/SceneManager.h"
#include "engine/Widgets.h"
#include "hub/Mainish.h"
#include "net/CanvasMessageManager.h"
#include "records/SceneNames.h"

namespace engagement {
namespace {

using hub::Mainish;
using Screen = Gamehistory;

/// One game's row of stakes: the screen's played/won/lost texts and the hub's counters.
struct StakeCell {
  const char* name;  // the played counter's name; won and lost add "w" and "l"
  // Member pointers name a field without an object; ->* applies them to this screen or to the hub.
  engine::Text* Screen::*played;
  engine::Text* Screen::*won;
  engine::Text* Screen::*lost;
  int32_t Mainish::*hubPlayed;
  int32_t Mainish::*hubWon;
  int32_t Mainish::*hubLost;
};

// The diamond cell stands apart because its played figure is worked out differently from the
// staked ones.
struct GameColumns {
  std::array<StakeCell, 6> staked;  // stakes 10, 20, 50, 100, 200, 500
  StakeCell diamond;                // stake 00
  engine::Text* Screen::*totalPlayed;
  engine::Text* Screen::*totalWon;
  engine::Text* Screen::*totalLost;
};

// CORVEX_CELL(s, 10) becomes the name "s10" with the fields s10, s10w and s10l of both classes.
// The stake is only pasted and quoted, never evaluated, so 00 keeps both zeros. A field missing
// from either class fails to compile.
#define CORVEX_CELL(p, stake)                                                                     \
  StakeCell {                                                                                     \
#p #stake, &Screen::p##stake, &Screen::p##stake##w, &Screen::p##stake##l, &Mainish::p##stake, \
        &Mainish::p##stake##w, &Mainish::p##stake##l                                              \
  }
// The total fields are passed by name since they follow no common pattern: stotatl, stotald,
// ctotal.
#define CORVEX_GAME(p, tp, tw, tl)                                   \
  GameColumns {                                                      \
    {CORVEX_CELL(p, 10),  CORVEX_CELL(p, 20),  CORVEX_CELL(p, 50),   \
     CORVEX_CELL(p, 100), CORVEX_CELL(p, 200), CORVEX_CELL(p, 500)}, \
        CORVEX_CELL(p, 00), &Screen::tp, &Screen::tw, &Screen::tl    \
  }

const std::array<GameColumns, 3> kGames = {
    CORVEX_GAME(s, stotatl, stotaltw, stotaltl),
    CORVEX_GAME(d, stotald, stotaldw, stotaldl),
    CORVEX_GAME(c, ctotal, ctotalw, ctotall),
};

#undef CORVEX_GAME
#undef CORVEX_CELL

/// The king dunk's counters, kept on the server like the tower's and the stack's.
struct KingCell {
  const char* name;
  engine::Text* Screen::*text;
  int32_t Mainish::*counter;
};
const std::array<KingCell, 6> kKing = {{{"KD", &Screen::KD, &Mainish::KD},
                                        {"KDW", &Screen::KDW, &Mainish::KDW},
                                        {"KDL", &Screen::KDL, &Mainish::KDL},
                                        {"ka", &Screen::ka, &Mainish::ka},
                                        {"kaw", &Screen::kaw, &Mainish::kaw},
                                        {"kal", &Screen::kal, &Mainish::kal}}};

// A null text is skipped, so a partly built screen still fills the rest.
void Show(engine::Text* text, int64_t value) {
  if (text) text->text = std::to_string(value);
}

}  // namespace

// Gives the address of the field, not its value, so the caller can set a text that is still null.
// For "c500l" the cell named c500 matches with "l" added, and the address of c500l is returned.
// Totals and lastgame are not looked up and give null.
engine::Text** Gamehistory::TextField(const std::string& counter) {
  for (const KingCell& k : kKing)
    if (counter == k.name) return &(this->*k.text);
  for (const GameColumns& g : kGames) {
    std::vector<const StakeCell*> cells;
    for (const StakeCell& c : g.staked) cells.push_back(&c);
    cells.push_back(&g.diamond);
    for (const StakeCell* c : cells) {
      const std::string n = c->name;
      if (counter == n) return &(this->*c->played);
      if (counter == n + "w") return &(this->*c->won);
      if (counter == n + "l") return &(this->*c->lost);
    }
  }
  return nullptr;
}

void Gamehistory::OnEnable() {
  once = true;
  if (Mainish::instance) Mainish::instance->Readfromsercer();
}

void Gamehistory::Update() {
  auto* overlay = net::CanvasMessageManager::Instance;
  const bool busy = overlay && overlay->messageShowing();
  // With no overlay the screen counts as not busy and fills at once.
  if (!busy && once) {
    Synctexts();
    once = false;
  }
}

void Gamehistory::Synctexts() {
  const Mainish* hub = Mainish::instance;
  if (!hub) return;
  for (const GameColumns& g : kGames) {
    // Totals in 64 bits: counters come from the server and may be anything an int32 holds.
    int64_t played = 0, won = 0, lost = 0;
    for (const StakeCell& c : g.staked) {
      Show(this->*c.played, hub->*c.hubPlayed);
      Show(this->*c.won, hub->*c.hubWon);
      Show(this->*c.lost, hub->*c.hubLost);
      played += hub->*c.hubPlayed;
      won += hub->*c.hubWon;
      lost += hub->*c.hubLost;
    }
    // The diamond column counts what was decided; the hub's own 00 counter is not shown.
    const StakeCell& d = g.diamond;
    // Widened before the addition, so two large int32 counts cannot overflow.
    const int64_t dWon = hub->*d.hubWon, dLost = hub->*d.hubLost;
    Show(this->*d.played, dWon + dLost);
    Show(this->*d.won, dWon);
    Show(this->*d.lost, dLost);
    // With 7 staked rounds and diamond rounds of 2 won and 1 lost, the total shows 7 + 2 + 1 = 10,
    // whatever the hub's own 00 played counter says.
    Show(this->*g.totalPlayed, played + dWon + dLost);
    Show(this->*g.totalWon, won + dWon);
    Show(this->*g.totalLost, lost + dLost);
  }
  for (const KingCell& k : kKing) Show(this->*k.text, hub->*k.counter);
  if (lastgame) lastgame->text = LastGame(hub->ingamecheck);
  Show(totalwingold, hub->ingametotalGwin);
  Show(totalloosgold, hub->ingametotalGloos);
}

void Gamehistory::Mainscene() {
  engine::SceneManager::LoadScene(records::scene::kMainscen);
}

}  // namespace engagement
