/*
 * Builds the game history screen: one table per game, stacked in the same place and switched by
 * tabs, above a summary of the last game and the gold won and lost. The labels are created here
 * and their pointers handed to the Gamehistory component, the stake rows by looking up a text name
 * and the totals through member pointers. The components' names are therefore part of the wiring,
 * not just labels for the scene tree.
 */
#include <array>
#include <string>
#include <vector>

#include "engagement/Gamehistory.h"
#include "engine/Widgets.h"
#include "scenes/SceneBuilders.h"
#include "scenes/UiKit.h"
#include "ui/Texts.h"

namespace scenes {
namespace {

using engagement::Gamehistory;
using engine::GameObject;
using engine::Text;

constexpr float kRowHeight = 96;
constexpr int kFont = 40;
constexpr std::array<float, 4> kColumnX = {-330, -60, 150, 350};  // stake, played, won, lost

// The member pointers let one Table function fill the totals of whichever game it is given.
struct GameTable {
  const char* tab;  // the tab's caption and the panel's name
  char prefix;      // s tower, d dunk, c stack: the texts are named like the hub's counters
  Text* Gamehistory::*played;
  Text* Gamehistory::*won;
  Text* Gamehistory::*lost;
};

// The totals are spelled out because their names do not follow the prefix: dunk has 'd' but
// stotald. The order here sets the tab positions and which table shows first.
const std::array<GameTable, 3> kTables = {{
    {"Tower", 's', &Gamehistory::stotatl, &Gamehistory::stotaltw, &Gamehistory::stotaltl},
    {"Dunk", 'd', &Gamehistory::stotald, &Gamehistory::stotaldw, &Gamehistory::stotaldl},
    {"Stack", 'c', &Gamehistory::ctotal, &Gamehistory::ctotalw, &Gamehistory::ctotall},
}};

// Column 0 is a caption and is never looked up. For the others TextField gives the address of the
// field with that name, and the new label is stored there; on null the label just keeps its
// caption.
void Row(GameObject* panel, float y, const std::array<std::string, 4>& names,
         const std::array<std::string, 4>& captions, int fontSize, Gamehistory* g) {
  for (std::size_t i = 0; i < names.size(); ++i) {
    Text* t =
        Label(names[i], panel, {kColumnX[i], y}, {220, kRowHeight - 8}, captions[i], fontSize);
    if (i == 0) continue;
    if (Text** slot = g->TextField(names[i])) *slot = t;
  }
}

GameObject* Table(GameObject* canvas, const GameTable& table, Gamehistory* g) {
  GameObject* panel = Panel(table.tab, canvas, {0, 120}, {980, 1000}, ui::colors::kPanel);
  float y = 430;
  Row(panel, y, {"StakeHead", "PlayedHead", "WonHead", "LostHead"},
      {::ui::Say("Stake"), ::ui::Say("Played"), ::ui::Say("Won"), ::ui::Say("Lost")}, kFont, g);
  for (const char* stake : {"10", "20", "50", "100", "200", "500", "00"}) {
    // Stepping before drawing keeps the heading at 430 clear: stakes run from 334 down to -242,
    // and the totals follow at -338.
    y -= kRowHeight;
    // For tower and stake 10 this gives "s10", and the row's texts become "s10", "s10w" and
    // "s10l". These must match what TextField knows, or the counter stays blank.
    const std::string n = std::string(1, table.prefix) + stake;
    const std::string caption = std::string(stake) == "00" ? ::ui::Say("1 diamond") : stake;
    Row(panel, y, {"Stake" + n, n, n + "w", n + "l"}, {caption, "", "", ""}, kFont, g);
  }
  y -= kRowHeight;
  g->*table.played = Label("TotalPlayed", panel, {kColumnX[1], y}, {220, 88}, "", kFont);
  g->*table.won = Label("TotalWon", panel, {kColumnX[2], y}, {220, 88}, "", kFont);
  g->*table.lost = Label("TotalLost", panel, {kColumnX[3], y}, {220, 88}, "", kFont);
  Label("TotalHead", panel, {kColumnX[0], y}, {220, 88}, ::ui::Say("Total"), kFont);
  return panel;
}

}  // namespace

void BuildGamehistory() {
  GameObject* canvas = ui::Canvas();
  auto* g = canvas->AddComponent<Gamehistory>();
  Label("Title", canvas, {0, 860}, {900, 120}, ::ui::Say("Game history"), 64);
  std::vector<GameObject*> panels;
  for (const GameTable& t : kTables) panels.push_back(Table(canvas, t, g));
  for (std::size_t i = 0; i < kTables.size(); ++i) {
    // The lambda copies the vector, since the local one is gone by the time a tab is clicked. All
    // panels are already in it, so with i = 1 the loop shows the dunk table and hides the other
    // two.
    MakeButton(std::string(kTables[i].tab) + "Tab", canvas,
               {-330.0f + 330.0f * static_cast<float>(i), 720}, {300, 110},
               ::ui::Say(kTables[i].tab), [panels, i] {
                 for (std::size_t j = 0; j < panels.size(); ++j) panels[j]->SetActive(i == j);
               });
    if (i > 0) panels[i]->SetActive(false);
  }
  Label("LastHead", canvas, {0, -460}, {900, 70}, ::ui::Say("Last game"), kFont);
  g->lastgame = Label("lastgame", canvas, {0, -540}, {980, 80}, "", 36);
  Label("WinHead", canvas, {-250, -630}, {440, 70}, ::ui::Say("Gold won"), kFont);
  g->totalwingold = Label("totalwingold", canvas, {-250, -700}, {440, 70}, "", kFont);
  Label("LossHead", canvas, {250, -630}, {440, 70}, ::ui::Say("Gold lost"), kFont);
  g->totalloosgold = Label("totalloosgold", canvas, {250, -700}, {440, 70}, "", kFont);
  MakeButton("Back", canvas, {0, -830}, {360, 120}, ::ui::Say("Back"), [g] { g->Mainscene(); });
}

}  // namespace scenes
