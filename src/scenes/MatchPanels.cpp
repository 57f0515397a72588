#include "scenes/MatchPanels.h"

#include <functional>
#include <string>

#include "engagement/Winlogo.h"
#include "match/DGameManager.h"
#include "match/DUnkGameManager.h"
#include "match/DunkManager.h"
#include "match/Kingdunkmng.h"
#include "match/Stackmanager.h"
#include "match/Winmanager.h"
#include "scenes/UiKit.h"
#include "ui/Texts.h"

namespace scenes {
namespace {

using engine::GameObject;

constexpr engine::Color kWin{0.16f, 0.58f, 0.36f, 1};
constexpr engine::Color kLoss = ui::colors::kDanger;

struct EndPanel {
  GameObject* panel;
  engine::Text* againCaption;  // the play-again button's caption
};

/// A hidden end panel with a play-again button (captioned with the price, beside a coin, or with
/// caption when one is given) and a back button.
EndPanel MakeEndPanel(const std::string& name, GameObject* canvas, std::function<void()> again,
                      std::function<void()> back, const std::string& caption = "") {
  GameObject* panel = ui::Hidden(ui::Card(name, canvas, {0, -300}, {960, 620}));
  GameObject* button = MakeButton("Again", panel, {-230, 0}, {400, 150}, caption, std::move(again));
  if (caption.empty()) ui::Icon("Coin", button, {-140, 0}, 80, ui::IconKind::Gold);
  MakeButton("Back", panel, {230, 0}, {400, 150}, ::ui::Say("Back"), std::move(back),
             ButtonStyle::Secondary);
  return {panel, button->FindChild("Text")->GetComponent<engine::Text>()};
}

/// A hidden result picture with its caption.
GameObject* ResultPicture(const std::string& name, GameObject* canvas, const std::string& caption,
                          engine::Color color) {
  GameObject* picture = ui::Hidden(ui::Card(name, canvas, {0, 420}, {760, 440}, color));
  Label("Text", picture, {0, 110}, {680, 130}, caption, ui::type::kTitle);
  ui::SoundOnShow(picture, color == kWin ? "Sounds/win" : "Sounds/lose");
  return picture;
}

/// A win picture: showing it marks the leaderboard for a refresh.
GameObject* WinPicture(const std::string& name, GameObject* canvas) {
  GameObject* picture = ResultPicture(name, canvas, ::ui::Say("You won"), kWin);
  picture->AddComponent<engagement::Winlogo>();
  return picture;
}

/// The prize label on the win picture.
engine::Text* Prize(GameObject* winPicture) {
  return Label("earncoins", winPicture, {0, -70}, {680, 160}, "0", ui::type::kFigure,
               ui::colors::kGold);
}

GameObject* NotEnoughGold(GameObject* canvas) {
  return ui::Notice("notenofcointxt", canvas, ::ui::Say("Not enough gold to play again."));
}

template <class Manager>
void AddDunkPanels(Manager* m, const DunkMatchParts& parts) {
  m->BALL = parts.ball;
  m->scoreManager = parts.score;
  EndPanel over = MakeEndPanel(
      "gameOverPanel", parts.canvas, [m] { m->Resetsame(); }, [m] { m->Mainscene(); });
  m->gameOverPanel = over.panel;
  m->resetcointxt = over.againCaption;
  m->diamondend = MakeEndPanel(
                      "diamondend", parts.canvas, [m] { m->Resetsame(); }, [m] { m->Mainscene(); },
                      ::ui::Say("Play again"))
                      .panel;
}

match::DunkManager* AddMember(PaidDunkMember member, GameObject* managerObject) {
  switch (member) {
    case PaidDunkMember::DUnkGameManager:
      return managerObject->AddComponent<match::DUnkGameManager>();
    case PaidDunkMember::DGameManager:
      return managerObject->AddComponent<match::DGameManager>();
    case PaidDunkMember::DunkManager:
      break;
  }
  return managerObject->AddComponent<match::DunkManager>();
}

}  // namespace

match::DunkManager* AddDunkManager(PaidDunkMember member, GameObject* managerObject,
                                   const DunkMatchParts& parts) {
  match::DunkManager* m = AddMember(member, managerObject);
  AddDunkPanels(m, parts);
  m->winimg = WinPicture("winimg", parts.canvas);
  m->earncoins = Prize(m->winimg);
  m->loosimg = ResultPicture("loosimg", parts.canvas, ::ui::Say("You lost"), kLoss);
  m->notenofcointxt = NotEnoughGold(parts.canvas);
  return m;
}

match::Kingdunkmng* AddKingdunkmng(GameObject* managerObject, const DunkMatchParts& parts) {
  auto* m = managerObject->AddComponent<match::Kingdunkmng>();
  AddDunkPanels(m, parts);
  // The win panel tells the king's prize; the loss panel the plain end.
  Label("Title", m->diamondend, {0, 220}, {900, 120}, ::ui::Say("You won 1000 gold"), 60);
  Label("Title", m->gameOverPanel, {0, 220}, {900, 120}, ::ui::Say("Game over"), 60);
  m->notenofcointxt = NotEnoughGold(parts.canvas);
  return m;
}

match::Stackmanager* AddStackmanager(GameObject* managerObject, GameObject* canvas,
                                     GameObject* gameplay, engine::Text* scoretext,
                                     int32_t winscore) {
  auto* m = managerObject->AddComponent<match::Stackmanager>();
  m->Winscore = winscore;
  m->Gameplay = gameplay;
  m->scoretext = scoretext;
  EndPanel end = MakeEndPanel(
      "Endlogo", canvas, [m] { m->Resetsame(); }, [m] { m->Mainscene(); });
  m->Endlogo = end.panel;
  m->resetcointxt = end.againCaption;
  m->diamondend = MakeEndPanel(
                      "diamondend", canvas, [m] { m->Resetsame(); }, [m] { m->Mainscene(); },
                      ::ui::Say("Play again"))
                      .panel;
  m->winimg = WinPicture("winimg", canvas);
  m->earncoins = Prize(m->winimg);
  m->loosimg = ResultPicture("loosimg", canvas, ::ui::Say("You lost"), kLoss);
  m->notenofcointxt = NotEnoughGold(canvas);
  return m;
}

match::Winmanager* AddWinmanager(GameObject* managerObject, GameObject* canvas, GameObject* crane) {
  auto* m = managerObject->AddComponent<match::Winmanager>();
  m->crane = crane;
  EndPanel end = MakeEndPanel(
      "End", canvas, [m] { m->Resetsame(); }, [m] { m->Gotomainscene(); });
  m->End = end.panel;
  m->resetcointxt = end.againCaption;
  m->DioamondEndscen = MakeEndPanel(
                           "DioamondEndscen", canvas, [m] { m->Resetsame(); },
                           [m] { m->Gotomainscene(); }, ::ui::Say("Play again"))
                           .panel;
  m->winlogo = WinPicture("winlogo", canvas);
  m->earncoins = Prize(m->winlogo);
  m->looslogo = ResultPicture("looslogo", canvas, ::ui::Say("You lost"), kLoss);
  m->notenofcointxt = NotEnoughGold(canvas);
  return m;
}

}  // namespace scenes
