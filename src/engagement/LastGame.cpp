#include "engagement/LastGame.h"

#include <array>
#include <regex>
#include <string_view>

#include "ui/Texts.h"

namespace engagement {
namespace {

struct GameName {
  std::string_view prefix;  // the audit line's game and mode, before the first "-"
  std::string_view game;    // English caption of the game
  std::string_view paid;    // what it cost, when not a stake ("" for a staked game)
};

constexpr std::array<GameName, 8> kGames = {{
    {"DunkG", "Dunk", ""},
    {"DunkD", "Dunk", "1 diamond"},
    {"StackG", "Stack", ""},
    {"StackD", "Stack", "1 diamond"},
    {"TowerG", "Tower", ""},
    {"TowerD", "Tower", "1 diamond"},
    {"KingDunk", "King dunk", "2 gold"},
    {"KingAD", "King dunk", "Advertisements"},
}};

constexpr std::string_view kSeparator = " · ";

}  // namespace

std::string LastGame(const std::string& auditLine) {
  if (auditLine == "NewUser") return ui::Say("No game yet");
  // Game and mode, event, the details (scores, cubes, stake: the stake comes last) and the time.
  static const std::regex game(
      R"(^([A-Za-z]+)-(inGame|win|loos)-(?:(.*?)(?:-| - ))?(\d{4}-\d\d-\d\d \d\d:\d\d:\d\d)$)");
  static const std::regex spin(R"(^\d+spin.*-(\d{4}-\d\d-\d\d \d\d:\d\d:\d\d)$)");
  static const std::regex lastNumber(R"((\d+)\s*$)");
  std::smatch m;
  if (std::regex_match(auditLine, m, spin))
    return ui::Say("Daily spin") + std::string(kSeparator) + m[1].str();
  if (!std::regex_match(auditLine, m, game)) return auditLine;
  const GameName* name = nullptr;
  for (const GameName& g : kGames)
    if (m[1].str() == g.prefix) name = &g;
  if (!name) return auditLine;
  std::string cost;
  if (!name->paid.empty()) {
    cost = ui::Say(name->paid);
  } else {
    const std::string details = m[3].str();
    std::smatch stake;
    if (!std::regex_search(details, stake, lastNumber)) return auditLine;
    cost = ui::Say("Stake {} gold", stake[1].str());
  }
  const std::string event = m[2].str();
  const std::string result = event == "win"    ? ui::Say("Won")
                             : event == "loos" ? ui::Say("Lost")
                                               : ui::Say("Not finished");
  std::string out = ui::Say(name->game);
  for (const std::string& part : {cost, result, m[4].str()}) out += std::string(kSeparator) + part;
  return out;
}

}  // namespace engagement
