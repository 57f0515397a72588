/*
 * Builds the game history screen: four panels of the same size in the same place, one per game,
 * with a row of tabs that shows one panel at a time. One Gamehistory component on the canvas holds
 * pointers to the texts, and the builders here make the labels and store them in it. Counter cells
 * find their field by their own object name, while the totals go through member pointers kept in a
 * small table. The component therefore has to exist before the first panel is built, and the tabs
 * have to exist before one is selected.
 */
#include <array>
#include <memory>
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

// The tallest panel sets the limit: from 430, seven stake rows bring y to -242, the total to -338
// and the dunk's note to -434, still inside a panel that ends at -500.
constexpr float kRowHeight = 96;
constexpr int kFont = 40;
// Row indexes this by cell, so its order must match the name and caption arrays given to Row.
constexpr std::array<float, 4> kColumnX = {-330, -60, 150, 350};  // stake, played, won, lost

// What differs between the three staked games. The member pointers let one Table function fill
// different fields, because the total fields' names follow no pattern that could be built from the
// prefix.
struct GameTable {
  const char* tab;  // the tab's caption and the panel's name
  char prefix;      // s tower, d dunk, c stack: the texts are named like the hub's counters
  Text* Gamehistory::*played;
  Text* Gamehistory::*won;
  Text* Gamehistory::*lost;
};

// The order here is the order of the panels and of their tabs; the king dunk's panel is added
// after them.
const std::array<GameTable, 3> kTables = {{
    {"Tower", 's', &Gamehistory::stotatl, &Gamehistory::stotaltw, &Gamehistory::stotaltl},
    {"Dunk", 'd', &Gamehistory::stotald, &Gamehistory::stotaldw, &Gamehistory::stotaldl},
    {"Stack", 'c', &Gamehistory::ctotal, &Gamehistory::ctotalw, &Gamehistory::ctotall},
}};

// Makes one line of four labels and registers the last three with g. A name serves twice, as the
// object's name and as the key for TextField, so renaming a cell unhooks it from its counter.
void Row(GameObject* panel, float y, const std::array<std::string, 4>& names,
         const std::array<std::string, 4>& captions, int fontSize, Gamehistory* g) {
  for (std::size_t i = 0; i < names.size(); ++i) {
    Text* t =
        Label(names[i], panel, {kColumnX[i], y}, {220, kRowHeight - 8}, captions[i], fontSize);
    // The first cell is a caption and is not looked up.
    if (i == 0) continue;
    // TextField answers the address of the field, so the assignment changes the component itself.
    // On null, the label stays as drawn.
    if (Text** slot = g->TextField(names[i])) *slot = t;
  }
}

GameObject* Table(GameObject* canvas, const GameTable& table, Gamehistory* g) {
  GameObject* panel = Panel(table.tab, canvas, {0, 120}, {980, 1000}, ui::colors::kPanel);
  float y = 430;
  Row(panel, y, {"StakeHead", "PlayedHead", "WonHead", "LostHead"},
      {::ui::Say("Stake"), ::ui::Say("Played"), ::ui::Say("Won"), ::ui::Say("Lost")}, kFont, g);
  // "00" is the key of the one-diamond game, not an amount; the other keys double as captions.
  for (const char* stake : {"10", "20", "50", "100", "200", "500", "00"}) {
    y -= kRowHeight;
    // For the dunk at stake 20 this gives d20, then d20w and d20l for won and lost, and Staked20
    // for the caption cell. The prefix is made a string first, since adding a char to a char
    // pointer would move the pointer.
    const std::string n = std::string(1, table.prefix) + stake;
    const std::string caption = std::string(stake) == "00" ? ::ui::Say("1 diamond") : stake;
    Row(panel, y, {"Stake" + n, n, n + "w", n + "l"}, {caption, "", "", ""}, kFont, g);
  }
  y -= kRowHeight;
  // Made in reading order, as the rows above are: its head first.
  Label("TotalHead", panel, {kColumnX[0], y}, {220, 88}, ::ui::Say("Total"), kFont);
  g->*table.played = Label("TotalPlayed", panel, {kColumnX[1], y}, {220, 88}, "", kFont);
  g->*table.won = Label("TotalWon", panel, {kColumnX[2], y}, {220, 88}, "", kFont);
  g->*table.lost = Label("TotalLost", panel, {kColumnX[3], y}, {220, 88}, "", kFont);
  // The hub keeps the dunk's counters in memory only: a new run starts them at 0 again.
  if (table.prefix == 'd')
    Label("SessionNote", panel, {0, y - kRowHeight}, {900, 80},
          ::ui::Say("Dunk games are counted for this session only."), 32, ui::colors::kTextMuted)
        ->wordWrap = true;
  return panel;
}

/// The king dunk's table: the game paid with 2 gold and the one opened by advertisements.
GameObject* KingTable(GameObject* canvas, Gamehistory* g) {
  GameObject* panel = Panel("King", canvas, {0, 120}, {980, 1000}, ui::colors::kPanel);
  float y = 430;
  Row(panel, y, {"StakeHead", "PlayedHead", "WonHead", "LostHead"},
      {::ui::Say("King dunk"), ::ui::Say("Played"), ::ui::Say("Won"), ::ui::Say("Lost")}, kFont, g);
  // The suffix follows the counter's case: KD goes with KDW and KDL, ka with kaw and kal. These
  // are lookup keys, so the case matters.
  for (const auto& [counter, caption] :
       {std::pair{"KD", "For 2 gold"}, std::pair{"ka", "For advertisements"}}) {
    y -= kRowHeight;
    const std::string n = counter;
    const std::string won = n == "KD" ? "KDW" : "kaw";
    const std::string lost = n == "KD" ? "KDL" : "kal";
    Row(panel, y, {"Mode" + n, n, won, lost}, {::ui::Say(caption), "", "", ""}, kFont, g);
  }
  return panel;
}

}  // namespace

void BuildGamehistory() {
  GameObject* canvas = ui::Canvas();
  auto* g = canvas->AddComponent<Gamehistory>();
  Label("Title", canvas, {0, 860}, {900, 120}, ::ui::Say("Game history"), 64);
  std::vector<GameObject*> panels;
  std::vector<std::string> tabs;
  for (const GameTable& t : kTables) {
    panels.push_back(Table(canvas, t, g));
    tabs.push_back(t.tab);
  }
  panels.push_back(KingTable(canvas, g));
  tabs.push_back("King");
  // The tab in view is bright; the others wear the quiet face.
  auto faces = std::make_shared<std::vector<GameObject*>>();
  // Panels are copied in, so all four must be in the vector by now. The faces are shared through a
  // pointer instead, because the tabs are made afterwards and each tab's handler holds its own
  // copy of this function.
  auto select = [panels, faces](std::size_t chosen) {
    for (std::size_t j = 0; j < panels.size(); ++j) {
      const bool on = j == chosen;
      panels[j]->SetActive(on);
      (*faces)[j]->GetComponent<engine::Image>()->color =
          on ? ui::colors::kPrimary : ui::colors::kRaised;
      (*faces)[j]->FindChild("Text")->GetComponent<Text>()->color =
          on ? ui::colors::kTextOnBright : ui::colors::kText;
    }
  };
  for (std::size_t i = 0; i < tabs.size(); ++i) {
    // Four tabs land at -375, -125, 125 and 375; at 230 wide they leave gaps of 20.
    GameObject* tab =
        MakeButton(tabs[i] + "Tab", canvas, {-375.0f + 250.0f * static_cast<float>(i), 720},
                   {230, 110}, ::ui::Say(tabs[i]), [select, i] { select(i); });
    faces->push_back(tab);
  }
  // Must follow the loop: select reads one face for each panel, without a range check.
  select(0);
  Label("LastHead", canvas, {0, -460}, {900, 70}, ::ui::Say("Last game"), kFont);
  g->lastgame = Label("lastgame", canvas, {0, -540}, {980, 80}, "", 36);
  Label("WinHead", canvas, {-250, -630}, {440, 70}, ::ui::Say("Gold won"), kFont);
  g->totalwingold = Label("totalwingold", canvas, {-250, -700}, {440, 70}, "", kFont);
  Label("LossHead", canvas, {250, -630}, {440, 70}, ::ui::Say("Gold lost"), kFont);
  g->totalloosgold = Label("totalloosgold", canvas, {250, -700}, {440, 70}, "", kFont);
  MakeButton("Back", canvas, {0, -830}, {360, 120}, ::ui::Say("Back"), [g] { g->Mainscene(); });
}

}  // namespace scenes
