#include "scenes/MatchPanels.h"

#include <cmath>
#include <exception>
#include <functional>
#include <string>

#include "engagement/Winlogo.h"
#include "engine/SceneManager.h"
#include "games/dunk/AudioController.h"
#include "games/dunk/EndCue.h"
#include "games/dunk/SlingshotBall.h"
#include "hub/Mainish.h"
#include "match/DGameManager.h"
#include "match/DUnkGameManager.h"
#include "match/DunkManager.h"
#include "match/Kingdunkmng.h"
#include "match/MatchBooking.h"
#include "match/Stackmanager.h"
#include "match/Winmanager.h"
#include "scenes/UiKit.h"
#include "ui/EveryFrame.h"
#include "ui/LeaveGuard.h"
#include "ui/Texts.h"

namespace scenes {
namespace {

using engine::GameObject;

constexpr engine::Color kWin{0.16f, 0.58f, 0.36f, 1};
constexpr engine::Color kLoss = ui::colors::kDanger;
// What the hub's king-dunk launch takes, and what a king win pays.
constexpr const char* kKingPrice = "2";
constexpr int32_t kKingPrize = 1000;

struct EndPanel {
  GameObject* panel;
  engine::Text* againCaption;  // the play-again button's caption
};

/// Where a card sits on the canvas.
struct CardPlace {
  engine::Vector2 pos, size;
};
// The games' end panel under the middle of the screen, and their result picture over it.
constexpr CardPlace kEndPlace{{0, -300}, {960, 620}};
constexpr CardPlace kPicturePlace{{0, 420}, {760, 440}};
constexpr engine::Vector2 kCaptionAt{0, 110}, kPrizeAt{0, -70};
// The stack's end view shows the whole tower from just under the middle of the screen down, so
// its result strip and end panel are flat and sit in the upper third, under the game's own
// score rows.
constexpr CardPlace kStackEndPlace{{0, 410}, {960, 200}};
constexpr CardPlace kStackPicturePlace{{0, 600}, {960, 140}};
constexpr engine::Vector2 kStackWinCaptionAt{-230, 0}, kStackPrizeAt{250, 0};

/// A hidden end panel with a play-again button (captioned with the price, beside a coin, or with
/// caption when one is given) and a back button.
EndPanel MakeEndPanel(const std::string& name, GameObject* canvas, std::function<void()> again,
                      std::function<void()> back, const std::string& caption = "",
                      CardPlace place = kEndPlace) {
  GameObject* panel = ui::Hidden(ui::Card(name, canvas, place.pos, place.size));
  // A button captioned with its price says above it what it is for, where the card has room.
  if (caption.empty() && place.size.y >= 400)
    Label("AgainTitle", panel, {-230, 125}, {400, 70}, ::ui::Say("Play again"), 40);
  GameObject* button = MakeButton("Again", panel, {-230, 0}, {400, 150}, caption, std::move(again));
  if (caption.empty()) ui::Icon("Coin", button, {-140, 0}, 80, ui::IconKind::Gold);
  MakeButton("Back", panel, {230, 0}, {400, 150}, ::ui::Say("Back"), std::move(back),
             ButtonStyle::Secondary);
  return {panel, button->FindChild("Text")->GetComponent<engine::Text>()};
}

/// A hidden result picture with its caption; it plays the win or loss sound when shown, unless
/// the scene plays it through a sound keeper of its own.
GameObject* ResultPicture(const std::string& name, GameObject* canvas, const std::string& caption,
                          engine::Color color, bool sound = true, CardPlace place = kPicturePlace,
                          engine::Vector2 captionAt = kCaptionAt) {
  GameObject* picture = ui::Hidden(ui::Card(name, canvas, place.pos, place.size, color));
  Label("Text", picture, captionAt, {place.size.x - 80 - 2 * std::abs(captionAt.x), 130}, caption,
        ui::type::kTitle);
  if (sound) ui::SoundOnShow(picture, color == kWin ? "Sounds/win" : "Sounds/lose");
  return picture;
}

/// A loss picture: its caption, and what the loss cost, the stake or the diamond.
GameObject* LossPicture(const std::string& name, GameObject* canvas,
                        std::function<bool()> isDiamond, bool sound = true,
                        CardPlace place = kPicturePlace, engine::Vector2 captionAt = kCaptionAt,
                        CardPlace cost = {kPrizeAt, {680, 120}}) {
  GameObject* picture =
      ResultPicture(name, canvas, ::ui::Say("You lost"), kLoss, sound, place, captionAt);
  engine::Text* detail = Label("Cost", picture, cost.pos, cost.size, "", ui::type::kBody);
  detail->resizeTextForBestFit = true;
  detail->minFontSize = ui::type::kMinimum;
  const std::string stake = match::MatchBooking::PlayAgainStake();
  auto* say = picture->AddComponent<::ui::EveryFrame>();
  say->step = [detail, stake, isDiamond = std::move(isDiamond)] {
    detail->text = isDiamond() ? ::ui::Say("The diamond is spent.")
                               : ::ui::Say("Your stake of {} gold is lost.", stake);
  };
  return picture;
}

/// A win picture: showing it marks the leaderboard for a refresh.
GameObject* WinPicture(const std::string& name, GameObject* canvas, bool sound = true,
                       CardPlace place = kPicturePlace, engine::Vector2 captionAt = kCaptionAt) {
  GameObject* picture =
      ResultPicture(name, canvas, ::ui::Say("You won"), kWin, sound, place, captionAt);
  picture->AddComponent<engagement::Winlogo>();
  return picture;
}

/// The prize label on the win picture.
engine::Text* Prize(GameObject* winPicture, engine::Vector2 at = kPrizeAt,
                    engine::Vector2 size = {680, 160}) {
  return Label("earncoins", winPicture, at, size, "0", ui::type::kFigure, ui::colors::kGold);
}

GameObject* NotEnoughGold(GameObject* canvas) {
  return ui::Notice("notenofcointxt", canvas, ::ui::Say("Not enough gold to play again."));
}

/// A button press in a dunk scene clicks through the scene's sound keeper.
std::function<void()> Clicking(std::function<void()> action) {
  return [action = std::move(action)] {
    if (dunk::AudioController* keeper = dunk::AudioController::Instance)
      keeper->PlayAudio("Sounds/click");
    action();
  };
}

/// What the win count-up reads: the gold on the hub's record (after the prize was paid).
int64_t HubGold() {
  hub::Mainish* hub = hub::Mainish::instance;
  return hub ? hub->ingamegold : 0;
}

/// The end picture's sound, and for a win the gold counting up by the prize on `countLabel`.
void Cue(GameObject* picture, const char* clip, engine::Text* countLabel = nullptr,
         std::function<int64_t()> prize = {}) {
  auto* cue = picture->AddComponent<dunk::EndCue>();
  cue->clip = clip;
  if (!countLabel) return;
  cue->count = ui::CountsUp(countLabel, ::ui::Say("Gold") + ": ");
  cue->gold = HubGold;
  cue->prize = std::move(prize);
}

/// The label the win count-up runs on.
engine::Text* CountLabel(GameObject* parent, engine::Vector2 pos, engine::Color color) {
  return Label("goldcount", parent, pos, {640, 60}, "", 40, color);
}

// A dunk match's Back lies bottom left, clear of the target and the score.
constexpr engine::Vector2 kDunkBack{-410, -870};

/// Holds the ball's slingshot while the leave question shows: the press on Back began a drag,
/// and it is no throw.
std::function<void(bool)> HoldBall(GameObject* ballObject) {
  return [ballObject](bool hold) {
    auto* ball = ballObject ? ballObject->GetComponent<dunk::SlingshotBall>() : nullptr;
    if (!ball) return;
    if (hold) {
      ball->aiming = false;
      ball->HidePath();
    }
    ball->SetEnabled(!hold);
  };
}

template <class Manager>
void AddDunkPanels(Manager* m, const DunkMatchParts& parts, const std::string& price) {
  m->BALL = parts.ball;
  m->scoreManager = parts.score;
  // Both end panels say what playing again costs, beside a coin.
  EndPanel over = MakeEndPanel("gameOverPanel", parts.canvas, Clicking([m] { m->Resetsame(); }),
                               Clicking([m] { m->Mainscene(); }));
  m->gameOverPanel = over.panel;
  m->resetcointxt = over.againCaption;
  EndPanel other = MakeEndPanel("diamondend", parts.canvas, Clicking([m] { m->Resetsame(); }),
                                Clicking([m] { m->Mainscene(); }));
  m->diamondend = other.panel;
  for (const EndPanel& p : {over, other}) p.againCaption->text = price;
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

FreeResult AddFreeResult(GameObject* canvas, const FreeResultNames& names,
                         const std::string& againScene, std::function<void()> back,
                         const std::string& winCaption, const std::string& lossCaption, bool flat) {
  const CardPlace end = flat ? kStackEndPlace : kEndPlace;
  GameObject* root = ui::Hidden(ui::Card(names.root, canvas, end.pos, end.size));
  MakeButton("Again", root, {-230, 0}, {400, 150}, ::ui::Say("Play again"),
             [againScene] { engine::SceneManager::LoadScene(againScene); });
  MakeButton("Back", root, {230, 0}, {400, 150}, ::ui::Say("Back"), std::move(back),
             ButtonStyle::Secondary);
  // The stack's strip lies on the canvas, clear of its card; elsewhere the picture goes with
  // the card.
  GameObject* pictureParent = flat ? canvas : root;
  const CardPlace picture =
      flat ? kStackPicturePlace
           : CardPlace{kPicturePlace.pos + engine::Vector2{0, -end.pos.y}, kPicturePlace.size};
  const engine::Vector2 captionAt = flat ? kStackWinCaptionAt : kCaptionAt;
  const CardPlace note =
      flat ? CardPlace{kStackPrizeAt, {400, 130}} : CardPlace{kPrizeAt, {680, 120}};
  auto make = [&](const char* name, const std::string& caption, engine::Color color) {
    GameObject* p = ResultPicture(name, pictureParent, caption, color, false, picture, captionAt);
    engine::Text* free = Label("Free", p, note.pos, note.size,
                               ::ui::Say("A free game: no gold at stake."), ui::type::kBody);
    free->resizeTextForBestFit = true;
    free->minFontSize = ui::type::kMinimum;
    return p;
  };
  return {root, make(names.win, winCaption, kWin), make(names.loss, lossCaption, kLoss)};
}

void AddStakeAndTarget(GameObject* canvas, float y, std::function<bool()> isDiamond, int32_t target,
                       const std::string& targetUnit) {
  constexpr engine::Color kWhite{1, 1, 1, 1};
  GameObject* row = GameObject::CreateUI("StakeAndTarget", canvas, {0, y}, {1000, 60});
  Label("StakeCaption", row, {-390, 0}, {180, 56}, ::ui::Say("Stake"), ui::type::kCaption, kWhite);
  engine::Text* stake =
      Label("Stake", row, {-170, 0}, {260, 56}, "", ui::type::kCaption, ui::colors::kGold);
  Label("TargetCaption", row, {110, 0}, {180, 56}, ::ui::Say("Target"), ui::type::kCaption, kWhite);
  Label("Target", row, {330, 0}, {260, 56}, std::to_string(target) + " " + targetUnit,
        ui::type::kCaption, ui::colors::kGold);
  const std::string gold = ::ui::Say("{} gold", match::MatchBooking::PlayAgainStake());
  auto* say = row->AddComponent<::ui::EveryFrame>();
  say->step = [stake, gold, isDiamond = std::move(isDiamond)] {
    stake->text = isDiamond && isDiamond() ? ::ui::Say("1 diamond") : gold;
  };
}

void AddLeave(GameObject* managerObject, GameObject* canvas, engine::Vector2 backAt,
              const std::string& stake, std::function<bool()> stakeAtRisk,
              std::function<void()> leave, std::function<void(bool)> holdInput) {
  auto* guard = managerObject->AddComponent<::ui::LeaveGuard>();
  guard->stakeAtRisk = std::move(stakeAtRisk);
  guard->leave = std::move(leave);
  guard->holdInput = std::move(holdInput);
  MakeButton("Back", canvas, backAt, {200, 110}, ::ui::Say("Back"),
             Clicking([guard] { guard->Back(); }));
  GameObject* question =
      ui::Hidden(Panel("LeaveQuestion", canvas, {0, 0}, {1080, 1920}, ui::colors::kShade));
  GameObject* box = Panel("Box", question, {0, 0}, {900, 560}, ui::colors::kPanel);
  Label("Message", box, {0, 110}, {820, 240},
        ::ui::Say("Leave the match? Its stake of {} gold is lost.", stake), 50);
  MakeButton("Stay", box, {-210, -150}, {380, 140}, ::ui::Say("Keep playing"),
             Clicking([guard] { guard->Stay(); }));
  MakeButton("Leave", box, {210, -150}, {380, 140}, ::ui::Say("Leave"),
             Clicking([guard] { guard->Leave(); }));
  guard->question = question;
}

match::DunkManager* AddDunkManager(PaidDunkMember member, GameObject* managerObject,
                                   const DunkMatchParts& parts) {
  match::DunkManager* m = AddMember(member, managerObject);
  // Play again is a staked game at the hub's current stake, after a one-diamond game too.
  const std::string stake = match::MatchBooking::PlayAgainStake();
  AddDunkPanels(m, parts, stake);
  m->winimg = WinPicture("winimg", parts.canvas, false);  // the dunk cue plays the sound
  m->earncoins = Prize(m->winimg);
  engine::Text* earned = m->earncoins;
  Cue(m->winimg, "Sounds/win", CountLabel(m->winimg, {0, -170}, engine::Color::white()), [earned] {
    try {
      return static_cast<int64_t>(std::stoll(earned->text));
    } catch (const std::exception&) {
      return int64_t{0};
    }
  });
  m->loosimg = LossPicture(
      "loosimg", parts.canvas, [m] { return m->isdiamondgame; }, false);
  Cue(m->loosimg, "Sounds/lose");
  m->notenofcointxt = NotEnoughGold(parts.canvas);
  // A staked game's stake was taken at the launch; a one-diamond game's diamond is no stake.
  AddLeave(
      managerObject, parts.canvas, kDunkBack, stake,
      [m] { return hub::Mainish::instance && !m->isdiamondgame && !m->clearbaskets; },
      [m] { m->Mainscene(); }, HoldBall(parts.ball));
  return m;
}

match::Kingdunkmng* AddKingdunkmng(GameObject* managerObject, const DunkMatchParts& parts) {
  auto* m = managerObject->AddComponent<match::Kingdunkmng>();
  AddDunkPanels(m, parts, kKingPrice);
  // The win panel tells the king's prize; the loss panel the plain end.
  Label("Title", m->diamondend, {0, 255}, {900, 90}, ::ui::Say("You won 1000 gold"), 56);
  Cue(m->diamondend, "Sounds/win", CountLabel(m->diamondend, {0, 190}, ui::colors::kText),
      [] { return int64_t{kKingPrize}; });
  Label("Title", m->gameOverPanel, {0, 240}, {900, 100}, ::ui::Say("Game over"), 56);
  Cue(m->gameOverPanel, "Sounds/lose");
  m->notenofcointxt = NotEnoughGold(parts.canvas);
  // Paid with gold, the match took 2; opened by advertisements, it took nothing.
  AddLeave(
      managerObject, parts.canvas, kDunkBack, kKingPrice,
      [m] {
        hub::Mainish* hub = hub::Mainish::instance;
        return hub && !hub->kingad && !m->clearbaskets;
      },
      [m] { m->Mainscene(); }, HoldBall(parts.ball));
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
      "Endlogo", canvas, [m] { m->Resetsame(); }, [m] { m->Mainscene(); }, "", kStackEndPlace);
  m->Endlogo = end.panel;
  m->resetcointxt = end.againCaption;
  m->diamondend = MakeEndPanel(
                      "diamondend", canvas, [m] { m->Resetsame(); }, [m] { m->Mainscene(); },
                      ::ui::Say("Play again"), kStackEndPlace)
                      .panel;
  m->winimg = WinPicture("winimg", canvas, true, kStackPicturePlace, kStackWinCaptionAt);
  m->earncoins = Prize(m->winimg, kStackPrizeAt, {400, 130});
  m->loosimg = LossPicture("loosimg", canvas, [m] { return m->isdiamondgame; }, true,
                           kStackPicturePlace, kStackWinCaptionAt, {kStackPrizeAt, {400, 130}});
  m->notenofcointxt = NotEnoughGold(canvas);
  return m;
}

void AddTowerPanels(match::Winmanager* m, GameObject* canvas) {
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
  m->looslogo = LossPicture("looslogo", canvas, [m] { return m->isdiamondgame; });
  m->notenofcointxt = NotEnoughGold(canvas);
}

}  // namespace scenes
