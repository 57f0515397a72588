/*
 * Builds the hub, the screen from which games, money panels and settings are reached. One Mainish
 * component receives pointers to the texts, cards and notices made here, and the buttons mostly
 * call its methods. Creation order is drawing order, so buttons that open a panel are made first
 * with an empty handler, returned to the caller, and connected once the panel exists. Notices come
 * last and lie on top. The hub can outlive its scene, so the entry point builds nothing when one
 * is already there.
 */
#include "accounts/Changepass.h"
#include "engagement/Leader.h"
#include "engagement/Spinner.h"
#include "engine/Object.h"
#include "engine/SceneManager.h"
#include "hub/Freegames.h"
#include "hub/Kingadplay.h"
#include "hub/Mainish.h"
#include "hub/RewardedAdController.h"
#include "hub/Startgamecointxt.h"
#include "records/SceneNames.h"
#include "scenes/LanguagePage.h"
#include "scenes/SceneBuilders.h"
#include "scenes/UiKit.h"
#include "ui/PanelShade.h"
#include "ui/ShownWhen.h"
#include "ui/Texts.h"

namespace scenes {
namespace {

using engine::GameObject;
using engine::InputField;
using hub::Mainish;

// Three of these fit beside each other in an entry 1000 wide: title, play and diamond sit at -330,
// 20 and 340.
constexpr engine::Vector2 kSmall{300, 110};
constexpr engine::Vector2 kEntry{1000, 136};
// The gold actions' row between the top bar and the stake card.
constexpr engine::Vector2 kAction{320, 96};
// A button 96 high here spans 680 to 776, which leaves 24 to the stake card's top at 656 and 24 to
// the top bar's bottom at 800.
constexpr float kActionY = 728;

// The handler keeps the bare pointer, so the panel must live as long as the button that uses it.
std::function<void()> Shows(GameObject* panel) {
  return [panel] { panel->SetActive(true); };
}

/// Makes a button made before its panel show that panel when clicked.
void Opens(GameObject* button, GameObject* panel) {
  // The listener is added to whatever the button has already, so calling this twice for one button
  // would leave two handlers on it.
  button->GetComponent<engine::Button>()->onClick.AddListener(Shows(panel));
}

/// Puts an icon at a button's leading end and moves its caption over to make room.
void WithIcon(GameObject* button, ui::IconKind kind) {
  // Half of the shrinkage goes into the shift, so with a centred pivot the caption's right edge
  // stays put and just its left edge moves in.
  constexpr float kSide = 52;
  engine::RectTransform* text = button->FindChild("Text")->rectTransform();
  text->anchoredPosition.x += kSide / 2 + ui::space::kUnit;
  text->sizeDelta.x -= kSide + 2 * ui::space::kUnit;
  // Positions count from the button's centre: a button 300 wide has its left edge at -150.
  const float left = -button->rectTransform()->sizeDelta.x / 2;
  ui::Icon("Icon", button, {left + ui::space::kGap + kSide / 2, 0}, kSide, kind);
}

/// One game entry: its name, the staked button and the one-diamond button.
GameObject* GameEntry(const char* name, GameObject* parent, float y, const std::string& title,
                      std::function<void()> play, std::function<void()> diamond) {
  // The card is the root of the whole entry, so hiding the returned object takes the title and
  // both buttons with it.
  GameObject* entry = ui::Card(name, parent, {0, y}, kEntry);
  Label("Title", entry, {-330, 0}, {300, 110}, title, ui::type::kHeading);
  MakeButton("Play", entry, {20, 0}, kSmall, ::ui::Say("Play"), std::move(play));
  GameObject* d = MakeButton("Diamond", entry, {340, 0}, kSmall, ::ui::Say("1 diamond"),
                             std::move(diamond), ButtonStyle::Secondary);
  WithIcon(d, ui::IconKind::Diamond);
  return entry;
}

/// The count of free plays left under a free game's button, after its caption.
engine::Text* FreePlaysLeft(GameObject* button) {
  // Child of the button, so it moves and hides with it. At -85 and 50 high it starts 5 below the
  // lower edge of a button 110 high.
  Label("LeftCaption", button, {-40, -85}, {220, 50}, ::ui::Say("Plays left"), ui::type::kMinimum,
        ui::colors::kTextMuted);
  // The button's exact name picks the label's name: "freetower" gives FreeT, and whatever else is
  // passed gives FreeS. A third counted game would need its own case here.
  return Label(button->name == "freetower" ? "FreeT" : "FreeS", button, {110, -85}, {80, 50}, "10",
               ui::type::kMinimum, ui::colors::kTextMuted);
}

/// The password-change panel; hidden at first.
GameObject* BuildChangepass(GameObject* parent) {
  // The component sits on the panel itself, and its method reads the inputs through the fields set
  // below, so these must be filled before Confirm can be clicked.
  GameObject* panel = ui::Hidden(ui::Card("Changepass", parent, {0, 0}, {1000, 1200}));
  auto* change = panel->AddComponent<accounts::Changepass>();
  Label("Title", panel, {0, 480}, {900, 100}, ::ui::Say("Change password"), ui::type::kHeading);
  change->oldpass = MakeInput("oldpass", panel, {0, 320}, ui::kFieldSize,
                              ::ui::Say("Current password"), InputField::ContentType::Password);
  change->newpass = MakeInput("newpass", panel, {0, 170}, ui::kFieldSize, ::ui::Say("New password"),
                              InputField::ContentType::Password);
  change->newpass2 = MakeInput("newpass2", panel, {0, 20}, ui::kFieldSize,
                               ::ui::Say("New password again"), InputField::ContentType::Password);
  MakeButton("Confirm", panel, {0, -150}, {600, 120}, ::ui::Say("Change"),
             [change] { change->Changepassonserver(); });
  MakeButton("Close", panel, {0, -460}, {360, 120}, ::ui::Say("Back"),
             [panel] { panel->SetActive(false); });
  // The notices follow the form so that they cover it when shown.
  change->notmatch = ui::Notice("notmatch", panel, ::ui::Say("The two new passwords differ."));
  change->done = ui::Notice("done", panel, ::ui::Say("Your password was changed."));
  change->error = ui::Notice("error", panel, ::ui::Say("The password could not be changed."));
  change->wrongpass = ui::Notice("wrongpass", panel, ::ui::Say("The current password is wrong."));
  // Placed in the gap between Confirm, which ends at -210, and Back, which starts at -400.
  change->onprogress = ui::Busy("onprogress", panel, {0, -300}, ::ui::Say("Please wait…"));
  return panel;
}

/// The king-dunk-by-advertisements panel with the advertisement controller's states; hidden.
GameObject* BuildKingadplay(GameObject* hubObject, Mainish* hub) {
  // Two components share the work: Kingadplay holds the two counts and the watch button, and
  // RewardedAdController, on a child object, holds the advertisement's states.
  GameObject* panel = ui::Hidden(ui::Card("Kingadplay", hubObject, {0, 0}, {1000, 1100}));
  auto* kingad = panel->AddComponent<hub::Kingadplay>();
  Label("Title", panel, {0, 440}, {900, 100}, ::ui::Say("King dunk for advertisements"),
        ui::type::kHeading)
      ->resizeTextForBestFit = true;
  Label("NeedCaption", panel, {-200, 260}, {400, 100}, ::ui::Say("Required"));
  kingad->mustwhatch = Label("mustwhatch", panel, {200, 260}, {200, 100}, "0", 56);
  Label("WatchedCaption", panel, {-200, 140}, {400, 100}, ::ui::Say("Watched"));
  kingad->watchadtxt = Label("watchadtxt", panel, {200, 140}, {200, 100}, "0", 56);

  // The three state labels lie on the same spot, so they can be read only while a single one is
  // active. The controller is given their game objects, not their Text components.
  GameObject* ads = engine::GameObject::CreateUI("Ads", panel, {0, -20}, {900, 120});
  auto* controller = ads->AddComponent<hub::RewardedAdController>();
  controller->loadingState =
      Label("AdLoading", ads, {0, 0}, {900, 100}, ::ui::Say("Loading an advertisement…"))
          ->gameObject();
  controller->readyState =
      Label("AdReady", ads, {0, 0}, {900, 100}, ::ui::Say("An advertisement is ready"))
          ->gameObject();
  controller->failedState =
      Label("AdFailed", ads, {0, 0}, {900, 100}, ::ui::Say("No advertisement available"))
          ->gameObject();

  // The click goes to the controller, while Kingadplay keeps the Button component of the same
  // object.
  kingad->watch =
      MakeButton("Watch", panel, {0, -170}, {600, 120}, ::ui::Say("Watch an advertisement"),
                 [controller] { controller->ShowAd(); })
          ->GetComponent<engine::Button>();
  // Starting the game goes through the hub, not through this panel's component.
  MakeButton("Play", panel, {0, -320}, {600, 120}, ::ui::Say("Play"), [hub] { hub->Kingad(); });
  MakeButton("Close", panel, {0, -470}, {360, 120}, ::ui::Say("Back"),
             [panel] { panel->SetActive(false); });
  return panel;
}

/// The hub's buttons that open the money panels, made before the panels.
struct MoneyButtons {
  // Carries the two buttons from BuildMoneyButtons to BuildPanels; until Opens is called there, a
  // click on either does nothing.
  GameObject* cashOut;
  GameObject* buyGold;
};

/// Top bar: who and what they hold.
void BuildTopBar(GameObject* hubObject, Mainish* hub) {
  // The card comes first because the name, icons and figures are its siblings, not its children,
  // and would otherwise be covered by it.
  constexpr float kTopY = 868;
  ui::Card("TopBar", hubObject, {0, kTopY}, {1040, 136});
  hub->ingamename = Label("ingamename", hubObject, {-280, kTopY}, {420, 110}, "");
  ui::Icon("GoldIcon", hubObject, {90, kTopY}, 72, ui::IconKind::Gold);
  hub->canvasgold = Label("canvasgold", hubObject, {210, kTopY}, {150, 110}, "0",
                          ui::type::kHeading, ui::colors::kGold);
  ui::Icon("DiamondIcon", hubObject, {340, kTopY}, 72, ui::IconKind::Diamond);
  hub->canvasdiamond =
      Label("canvasdiamond", hubObject, {440, kTopY}, {110, 110}, "0", ui::type::kHeading);
  // The counters wrap the labels, so they are made after them; from here on the hub holds both the
  // label and its counter.
  hub->goldcount = ui::CountsUp(hub->canvasgold);
  hub->diamondcount = ui::CountsUp(hub->canvasdiamond);
}

/// What gold is for beyond the games: the daily wheel, a payout, a pack. Made before the
/// panels they open, so that those are drawn over them.
MoneyButtons BuildMoneyButtons(GameObject* hubObject, Mainish* hub) {
  // This one leads to another scene, so it has no panel to wait for and gets its handler at once.
  GameObject* dailySpin =
      MakeButton("DailySpin", hubObject, {-344, kActionY}, kAction, ::ui::Say("Daily spin"),
                 [] { engine::SceneManager::LoadScene(kSpinScene); });
  // A function is passed, not a value, so that the hub's record is read when the look is worked
  // out and not while the screen is still being built.
  SpinButtonLook(
      dailySpin, [hub] { return engagement::Spinner::UsedToday(hub->dmodelinfo); },
      ::ui::Say("Daily spin"), "Next spin in {}");
  // The handler is empty for now; BuildPanels connects this button and the next to their panels.
  GameObject* cashOut =
      MakeButton("WithdrawOpen", hubObject, {0, kActionY}, kAction, ::ui::Say("Cash out"), {});
  GameObject* buyGold =
      MakeButton("BuyGold", hubObject, {344, kActionY}, kAction, ::ui::Say("Buy gold"), {});
  return {cashOut, buyGold};
}

/// Stake ladder, prize and the condition panels.
void BuildStakeCard(GameObject* hubObject, Mainish* hub) {
  // The pieces are placed against the hub, not the card, so moving the card means moving this and
  // the heights written out below with it.
  constexpr float kStakeY = 516;
  ui::Card("StakeCard", hubObject, {0, 504}, {1040, 304});
  Label("StakeCaption", hubObject, {0, 622}, {600, 56}, ::ui::Say("Your stake"), ui::type::kCaption,
        ui::colors::kTextMuted);
  MakeButton("Down", hubObject, {-400, kStakeY}, {150, 150}, "−",
             [hub] { hub->deacrementstartcoins(); });
  // The headline figure: stake sizes are two or three digits, drawn at the smallest size.
  hub->gamecointext = Label("gamecointext", hubObject, {0, kStakeY}, {300, 160}, "20",
                            ui::type::kFigure, ui::colors::kGold);
  // maxSize uses the same constant as the label's font size above; keep the two equal when
  // changing either.
  auto* stakeSize = hub->gamecointext->gameObject()->AddComponent<hub::Startgamecointxt>();
  stakeSize->maxSize = ui::type::kFigure;
  stakeSize->minSize = 96;
  MakeButton("Up", hubObject, {400, kStakeY}, {150, 150}, "+",
             [hub] { hub->increasestartcoins(); });
  // Bag and box share one place, so one of them has to be hidden at a time; the screen opens with
  // the bag.
  hub->goldbag = ui::Picture("goldbag", hubObject, {-230, kStakeY}, {110, 110}, "Hub/goldbag");
  hub->goldbox =
      ui::Hidden(ui::Picture("goldbox", hubObject, {-230, kStakeY}, {110, 110}, "Hub/goldbox"));
  Label("PrizeCaption", hubObject, {-150, 396}, {300, 80}, ::ui::Say("Prize"), ui::type::kCaption,
        ui::colors::kTextMuted);
  hub->gameprizetext = Label("gameprizetext", hubObject, {150, 396}, {300, 80}, "36",
                             ui::type::kHeading, ui::colors::kWin);
  const engine::Vector2 kCondition{1000, 100};
  // The three condition cards lie on the same spot. The first is the visible one because the stake
  // label starts at 20, which falls in its range of 10 to 50.
  hub->condition1 = ui::Card("condition1", hubObject, {0, 286}, kCondition, ui::colors::kRaised);
  Label("Text", hub->condition1, {0, 0}, {960, 90},
        ::ui::Say("Stakes 10 to 50: reach the target once"), ui::type::kCaption);
  hub->condition2 =
      ui::Hidden(ui::Card("condition2", hubObject, {0, 286}, kCondition, ui::colors::kRaised));
  Label("Text", hub->condition2, {0, 0}, {960, 90},
        ::ui::Say("Stakes 100 and 200: a higher target"), ui::type::kCaption);
  hub->condition3 =
      ui::Hidden(ui::Card("condition3", hubObject, {0, 286}, kCondition, ui::colors::kRaised));
  Label("Text", hub->condition3, {0, 0}, {960, 90}, ::ui::Say("Stake 500: the highest target"),
        ui::type::kCaption);
  // What a win would leave, in money units; said only while the gold covers the stake.
  engine::Text* winCaption =
      Label("WinCaption", hubObject, {-250, 196}, {440, 64}, ::ui::Say("A win leaves you"),
            ui::type::kCaption, ui::colors::kTextMuted);
  hub->condition1text = Label("condition1text", hubObject, {120, 196}, {280, 64}, "0",
                              ui::type::kBody, ui::colors::kGold);
  // Caption, figure and unit form one line: they span -470 to -30, -20 to 260 and 270 to 480.
  engine::Text* winUnit =
      Label("WinUnit", hubObject, {375, 196}, {210, 64}, ::ui::Say("money units"),
            ui::type::kCaption, ui::colors::kTextMuted);
  // Put on the hub object and not on one of the labels, so that it does not sit on an object it
  // hides.
  auto* winShown = hubObject->AddComponent<::ui::ShownWhen>();
  // Equality counts as covered: with a stake of 20, 20 gold shows the line and 19 hides it.
  winShown->condition = [hub] { return hub->ingamegold >= hub->gamestartcoin; };
  // All three parts are listed, since a caption or unit left out would stay on screen without its
  // figure.
  winShown->objects = {winCaption->gameObject(), hub->condition1text->gameObject(),
                       winUnit->gameObject()};
}

/// The four game entries the server can close one at a time.
GameObject* BuildGameEntries(GameObject* hubObject, Mainish* hub) {
  // Entries step down by 152 from 80 to -376; at 136 high they leave 16 between them.
  hub->G1 = GameEntry(
      "G1", hubObject, 80, ::ui::Say("Dunk"), [hub] { hub->DunkGameStart(); },
      [hub] { hub->DunkGameDiamonStart(); });
  // Unlike the dunk and the stack, the tower's diamond button does not call its start method
  // directly: TowerGameDiamonStart is called by the Play action of the towerdiamondinfo notice.
  hub->G2 = GameEntry(
      "G2", hubObject, -72, ::ui::Say("Tower"), [hub] { hub->TowerGameStart(); },
      [hub] { hub->Demantowerdioamondplay(); });
  hub->G3 = GameEntry(
      "G3", hubObject, -224, ::ui::Say("Stack"), [hub] { hub->StackGameStart(); },
      [hub] { hub->StackGameDiamonStart(); });
  // Built by hand because its buttons differ from GameEntry's: one is paid in gold, and the other
  // opens a panel instead of starting a game.
  hub->G4 = ui::Card("G4", hubObject, {0, -376}, kEntry);
  Label("Title", hub->G4, {-330, 0}, {300, 110}, ::ui::Say("King dunk"), ui::type::kHeading);
  GameObject* king =
      MakeButton("Play", hub->G4, {20, 0}, kSmall, ::ui::Say("2 gold"), [hub] { hub->DunkKing(); });
  WithIcon(king, ui::IconKind::Gold);
  // Returned without a handler, since the advertisement panel it opens is made later, in
  // BuildPanels.
  GameObject* adsButton = MakeButton("Ads", hub->G4, {340, 0}, kSmall, ::ui::Say("Watch ads"), {},
                                     ButtonStyle::Secondary);
  return adsButton;
}

/// Free games.
void BuildFreeGames(GameObject* hubObject, Mainish* hub) {
  GameObject* free = GameObject::CreateUI("Free", hubObject, {0, -516}, {1000, 150});
  // The buttons' handlers capture this component, so it is added before them.
  auto* freegames = free->AddComponent<hub::Freegames>();
  freegames->freetower = MakeButton(
      "freetower", free, {-340, 0}, kSmall, ::ui::Say("Free tower"),
      [freegames] { freegames->Towerfree(); }, ButtonStyle::Secondary);
  // The hub and Freegames point at the same button. The copy has to come after the assignment
  // above, and FreePlaysLeft reads the button through the hub's field.
  hub->freetower = freegames->freetower;
  hub->FreeT = FreePlaysLeft(hub->freetower);
  // The free dunk has no count of plays left, so the hub keeps no pointer to it.
  freegames->freedunk = MakeButton(
      "freedunk", free, {0, 0}, kSmall, ::ui::Say("Free dunk"),
      [freegames] { freegames->Dunkfree(); }, ButtonStyle::Secondary);
  // The object's name has a capital S, while the Freegames field does not.
  freegames->freestack = MakeButton(
      "freeStack", free, {340, 0}, kSmall, ::ui::Say("Free stack"),
      [freegames] { freegames->Stackfree(); }, ButtonStyle::Secondary);
  hub->freeStack = freegames->freestack;
  hub->FreeS = FreePlaysLeft(hub->freeStack);
}

/// Game information, and the other screens.
GameObject* BuildInfoRow(GameObject* hubObject, Mainish* hub) {
  // The card spans -500 to 280, which leaves room for the "?" button that starts at 330.
  hub->gameinfos = ui::Card("gameinfos", hubObject, {-110, -708}, {780, 110}, ui::colors::kRaised);
  Label("Text", hub->gameinfos, {0, 0}, {740, 100}, ::ui::Say("Pick a stake, then a game."),
        ui::type::kCaption);
  MakeButton("Info", hubObject, {410, -708}, {160, 110}, "?", [hub] { hub->Gameinfos(); });
  // The four buttons of this row stand 260 apart and are 250 wide, so each gap is 10; a fifth
  // would need narrower ones.
  MakeButton("Leaderboard", hubObject, {-390, -870}, {250, 110}, ::ui::Say("Leaders"),
             [hub] { hub->Leaderscene(); });
  MakeButton("GameHistory", hubObject, {-130, -870}, {250, 110}, ::ui::Say("Games"),
             [hub] { hub->Gamehistory(); });
  MakeButton("PurchaseHistory", hubObject, {130, -870}, {250, 110}, ::ui::Say("Purchases"),
             [hub] { hub->Purchasehistory(); });
  // Its panel does not exist yet; the caller passes the button on to BuildPanels.
  GameObject* settingsOpen =
      MakeButton("SettingsOpen", hubObject, {390, -870}, {250, 110}, ::ui::Say("Settings"), {});
  return settingsOpen;
}

/// The settings panel's buttons, one row each, top to bottom.
void BuildSettingsRows(GameObject* settings, Mainish* hub, const EngagementPanels& engagement,
                       GameObject* changepass, GameObject* language) {
  // The caption is kept in English and goes through Say in the loop, so a new row needs a text
  // that Say knows.
  struct SettingsRow {
    const char* name;
    const char* caption;
    std::function<void()> action;
    ButtonStyle style;
  };
  // Shows copies the panel pointers while this table is being filled, so all four panels must have
  // been built before this function is called.
  const SettingsRow rows[] = {
      {"SocialOpen", "Follow us", Shows(engagement.social), ButtonStyle::Primary},
      {"ChangePassword", "Change password", Shows(changepass), ButtonStyle::Primary},
      {"InviteOpen", "Invite friends", Shows(engagement.invite), ButtonStyle::Primary},
      {"StoreOpen", "Balls and courts",
       [] { engine::SceneManager::LoadScene(records::scene::kSkinstore); }, ButtonStyle::Primary},
      {"LanguageOpen", "Language", Shows(language), ButtonStyle::Secondary},
      {"Logout", "Log out", [hub] { hub->ClearUserData(); }, ButtonStyle::Secondary},
      {"Quit", "Quit", [hub] { hub->QuitGame(); }, ButtonStyle::Danger},
  };
  // Seven rows run from 440 down to -328. An eighth would land at -456, on top of the Back button
  // at -470.
  float y = 440;
  for (const SettingsRow& row : rows) {
    MakeButton(row.name, settings, {0, y}, {640, 110}, ::ui::Say(row.caption), row.action,
               row.style);
    y -= 128;
  }
  MakeButton("Close", settings, {0, -470}, ui::kCompactButton, ::ui::Say("Back"),
             [settings] { settings->SetActive(false); });
}

/// Panels come after the hub's own buttons, so that they are drawn over them, each level over
/// a shade that keeps what it covers out of reach.
void BuildPanels(GameObject* hubObject, Mainish* hub, GameObject* adsButton,
                 GameObject* settingsOpen, const MoneyButtons& money) {
  ::ui::PanelShade* hubShade = ui::Shade("PanelShade", hubObject);
  // Each level follows the same order: first the shade, then its panels, then the shade's list of
  // them. A panel made before its shade would be drawn under it.
  GameObject* kingad = BuildKingadplay(hubObject, hub);
  Opens(adsButton, kingad);
  GameObject* settings = ui::Hidden(ui::Card("Settings", hubObject, {0, 0}, {1000, 1100}));
  // A new panel of this level must be added to the list as well, or the shade will not know of it.
  hubShade->panels = {kingad, settings};
  Opens(settingsOpen, settings);
  // The panels the settings open come after it, so that they are drawn over it.
  ::ui::PanelShade* settingsShade = ui::Shade("SettingsShade", hubObject);
  // These panels are children of the hub, not of the settings card, so hiding the settings does
  // not hide them.
  const EngagementPanels engagement = BuildEngagementPanels(hubObject);
  GameObject* changepass = BuildChangepass(hubObject);
  // Choosing the other language destroys this whole hub and loads the scene again, so nothing
  // built here may be kept across that choice.
  GameObject* language = BuildLanguagePage(hubObject, SpeakAndRedraw);
  settingsShade->panels = {engagement.social, engagement.invite, changepass, language};
  // Filled last because the rows need the panels made above. The buttons are still children of the
  // settings card and so stay beneath the settings' shade.
  BuildSettingsRows(settings, hub, engagement, changepass, language);
  ::ui::PanelShade* moneyShade = ui::Shade("MoneyShade", hubObject);
  GameObject* packs = BuildPackPanel(hubObject);
  GameObject* withdraw = BuildWithdrawPanel(hubObject);
  // The gold and payout buttons were made long before, with the hub's own row, and start working
  // here.
  Opens(money.buyGold, packs);
  Opens(money.cashOut, withdraw);
  moneyShade->panels = {packs, withdraw};
}

/// Notices, drawn above everything else.
void BuildNotices(GameObject* hubObject, Mainish* hub) {
  // The notices are stored in the hub's fields, by which it can reach them; they are children of
  // the hub and go when it goes.
  hub->NotenoughtGold = ui::Notice("NotenoughtGold", hubObject,
                                   ::ui::Say("You do not have enough gold for this game."));
  hub->NotenoughtDoimond =
      ui::Notice("NotenoughtDoimond", hubObject, ::ui::Say("You need a diamond for this game."));
  hub->towerdiamondinfo =
      ui::Notice("towerdiamondinfo", hubObject,
                 ::ui::Say("Play the tower for one diamond: a fixed prize, no stake."));
  // This is where the one-diamond tower is started, after the player has read what it pays.
  ui::NoticeAction(hub->towerdiamondinfo, "Play", ::ui::Say("Play"),
                   [hub] { hub->TowerGameDiamonStart(); });
  hub->needupdatetxt =
      ui::Notice("needupdatetxt", hubObject, ::ui::Say("A new version of Corvex is needed."));
  // Needs the notice made just above, as it adds its buttons to it.
  BuildUpdateButtons(hub->needupdatetxt);
  hub->serverbusytxt = ui::Notice("serverbusytxt", hubObject,
                                  ::ui::Say("The server is busy. Please try again later."));
  hub->userban = ui::Notice("userban", hubObject, ::ui::Say("This account has been blocked."));
}

}  // namespace

// The calls below pass on the buttons they return, so their order is fixed: the three that yield
// openers come before BuildPanels, which connects them.
void BuildMainscen() {
  // Comes before the early return, so it runs on each entry to the scene, also when the hub is
  // already there.
  BuildSessionHolder();
  if (Mainish::instance) return;  // the surviving hub screen comes back with the scene-loaded event
  GameObject* canvas = ui::Canvas();
  GameObject* hubObject = ui::Group("Hub", canvas);
  auto* hub = hubObject->AddComponent<Mainish>();
  // Answers true when a reload was started. The leader is looked up at each call, so one that
  // appears later is found, and a missing one gives false.
  hub->refreshLeaderboard = [] {
    engagement::Leader* leader = engagement::Leader::instance;
    if (!leader || !leader->needupdte) return false;
    leader->Init();
    // Lowered once Init has been called, so further calls answer false until the flag is raised
    // again.
    leader->needupdte = false;
    return true;
  };
  BuildTopBar(hubObject, hub);
  const MoneyButtons money = BuildMoneyButtons(hubObject, hub);
  BuildStakeCard(hubObject, hub);
  GameObject* adsButton = BuildGameEntries(hubObject, hub);
  BuildFreeGames(hubObject, hub);
  GameObject* settingsOpen = BuildInfoRow(hubObject, hub);
  BuildPanels(hubObject, hub, adsButton, settingsOpen, money);
  BuildNotices(hubObject, hub);
}

}  // namespace scenes
