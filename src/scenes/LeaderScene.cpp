/*
 * Builds the leaderboard screen: ten numbered rows whose empty name and score labels are stored in
 * the Leadertable component on the canvas, with a loading sign and a way back.
 */
#include "engagement/Leader.h"
#include "engagement/Leadertable.h"
#include "scenes/SceneBuilders.h"
#include "scenes/UiKit.h"
#include "ui/Texts.h"

namespace scenes {

void BuildLeaderscene() {
  engine::GameObject* canvas = ui::Canvas();
  auto* table = canvas->AddComponent<engagement::Leadertable>();
  Label("Title", canvas, {0, 820}, {900, 140}, ::ui::Say("Today's best"), 72);
  // The columns' heads, then a row for each of the ten places.
  engine::GameObject* head = engine::GameObject::CreateUI("Head", canvas, {0, 700}, {900, 60});
  Label("Rank", head, {-390, 0}, {120, 56}, ::ui::Say("Rank"), ui::type::kMinimum,
        ui::colors::kTextMuted);
  Label("Name", head, {-60, 0}, {520, 56}, ::ui::Say("Name"), ui::type::kMinimum,
        ui::colors::kTextMuted);
  Label("Score", head, {330, 0}, {220, 56}, ::ui::Say("Score"), ui::type::kMinimum,
        ui::colors::kTextMuted);
  // Rows step down by 120 from 600 to -480, clear of the Back button at -760. The index also picks
  // the component's label slots, so the table must offer at least ten of each.
  for (int i = 0; i < 10; ++i) {
    std::string row = "Row" + std::to_string(i + 1);
    engine::GameObject* line =
        Panel(row, canvas, {0, 600.0f - 120.0f * i}, {900, 100}, ui::colors::kPanel);
    Label("Rank", line, {-390, 0}, {90, 90}, std::to_string(i + 1), 40);
    *table->NameLabels()[i] = Label("Name", line, {-60, 0}, {520, 90}, "", 40);
    *table->ScoreLabels()[i] = Label("Score", line, {330, 0}, {220, 90}, "", 40);
  }
  // Made after the rows, so that it is drawn over them.
  table->waiting = ui::Busy("waiting", canvas, {0, 0}, ::ui::Say("Loading the board..."));
  // The leader is looked up at the click, not while building; with none there, the button does
  // nothing.
  MakeButton("Back", canvas, {0, -760}, {360, 120}, ::ui::Say("Back"), [] {
    if (engagement::Leader::instance) engagement::Leader::instance->Mainscene();
  });
}

}  // namespace scenes
