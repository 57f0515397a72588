#include "accounts/Changepass.h"
#include "engine/Object.h"
#include "engine/SceneManager.h"
#include "hub/Freegames.h"
#include "hub/Kingadplay.h"
#include "hub/Mainish.h"
#include "hub/RewardedAdController.h"
#include "hub/Startgamecointxt.h"
#include "scenes/SceneBuilders.h"
#include "scenes/UiKit.h"

namespace scenes {
namespace {

using engine::GameObject;
using engine::InputField;
using hub::Mainish;

constexpr engine::Vector2 kSmall{300, 110};

/// One game entry: its name, the staked button and the one-diamond button.
GameObject* GameEntry(const char* name, GameObject* parent, float y, const char* title,
                      std::function<void()> play, std::function<void()> diamond) {
  GameObject* entry = Panel(name, parent, {0, y}, {1000, 150}, ui::colors::kPanel);
  Label("Title", entry, {-330, 0}, {300, 120}, title, 48);
  MakeButton("Play", entry, {20, 0}, kSmall, "Play", std::move(play));
  MakeButton("Diamond", entry, {340, 0}, kSmall, "1 diamond", std::move(diamond));
  return entry;
}

/// The password-change panel; hidden at first.
GameObject* BuildChangepass(GameObject* parent) {
  GameObject* panel =
      ui::Hidden(Panel("Changepass", parent, {0, 0}, {1000, 1200}, ui::colors::kPanel));
  auto* change = panel->AddComponent<accounts::Changepass>();
  Label("Title", panel, {0, 480}, {900, 100}, "Change password", 52);
  change->oldpass = MakeInput("oldpass", panel, {0, 320}, ui::kFieldSize, "Current password",
                              InputField::ContentType::Password);
  change->newpass = MakeInput("newpass", panel, {0, 170}, ui::kFieldSize, "New password",
                              InputField::ContentType::Password);
  change->newpass2 = MakeInput("newpass2", panel, {0, 20}, ui::kFieldSize, "New password again",
                               InputField::ContentType::Password);
  MakeButton("Confirm", panel, {0, -150}, {600, 120}, "Change",
             [change] { change->Changepassonserver(); });
  MakeButton("Close", panel, {0, -460}, {360, 120}, "Back", [panel] { panel->SetActive(false); });
  change->notmatch = ui::Notice("notmatch", panel, "The two new passwords differ.");
  change->done = ui::Notice("done", panel, "Your password was changed.");
  change->error = ui::Notice("error", panel, "The password could not be changed.");
  change->onprogress = ui::Busy("onprogress", panel, {0, -300}, "Please wait…");
  return panel;
}

/// The king-dunk-by-advertisements panel with the advertisement controller's states; hidden.
GameObject* BuildKingadplay(GameObject* hubObject, Mainish* hub) {
  GameObject* panel =
      ui::Hidden(Panel("Kingadplay", hubObject, {0, 0}, {1000, 1100}, ui::colors::kPanel));
  auto* kingad = panel->AddComponent<hub::Kingadplay>();
  Label("Title", panel, {0, 440}, {900, 100}, "King dunk for advertisements", 48);
  Label("NeedCaption", panel, {-200, 260}, {400, 100}, "Required");
  kingad->mustwhatch = Label("mustwhatch", panel, {200, 260}, {200, 100}, "0", 56);
  Label("WatchedCaption", panel, {-200, 140}, {400, 100}, "Watched");
  kingad->watchadtxt = Label("watchadtxt", panel, {200, 140}, {200, 100}, "0", 56);

  GameObject* ads = engine::GameObject::CreateUI("Ads", panel, {0, -20}, {900, 120});
  auto* controller = ads->AddComponent<hub::RewardedAdController>();
  controller->loadingState =
      Label("AdLoading", ads, {0, 0}, {900, 100}, "Loading an advertisement…")->gameObject();
  controller->readyState =
      Label("AdReady", ads, {0, 0}, {900, 100}, "An advertisement is ready")->gameObject();
  controller->failedState =
      Label("AdFailed", ads, {0, 0}, {900, 100}, "No advertisement available")->gameObject();

  MakeButton("Watch", panel, {0, -170}, {600, 120}, "Watch an advertisement",
             [controller] { controller->ShowAd(); });
  MakeButton("Play", panel, {0, -320}, {600, 120}, "Play", [hub] { hub->Kingad(); });
  MakeButton("Close", panel, {0, -470}, {360, 120}, "Back", [panel] { panel->SetActive(false); });
  return panel;
}

}  // namespace

void BuildMainscen() {
  BuildSessionHolder();
  if (Mainish::instance) return;  // the surviving hub screen comes back with the scene-loaded event
  GameObject* canvas = ui::Canvas();
  GameObject* hubObject = ui::Group("Hub", canvas);
  auto* hub = hubObject->AddComponent<Mainish>();

  // Top bar: who and what they hold.
  hub->ingamename = Label("ingamename", hubObject, {-300, 880}, {440, 90}, "");
  Label("GoldCaption", hubObject, {120, 880}, {120, 90}, "Gold", 36);
  hub->canvasgold = Label("canvasgold", hubObject, {240, 880}, {140, 90}, "0");
  Label("DiamondCaption", hubObject, {370, 880}, {120, 90}, "Dia.", 36);
  hub->canvasdiamond = Label("canvasdiamond", hubObject, {470, 880}, {100, 90}, "0");

  // Stake ladder, prize and the condition panels.
  MakeButton("Down", hubObject, {-400, 660}, {140, 140}, "<",
             [hub] { hub->deacrementstartcoins(); });
  hub->gamecointext = Label("gamecointext", hubObject, {0, 660}, {240, 140}, "20", 36);
  hub->gamecointext->gameObject()->AddComponent<hub::Startgamecointxt>();
  MakeButton("Up", hubObject, {400, 660}, {140, 140}, ">", [hub] { hub->increasestartcoins(); });
  hub->goldbag = ui::Picture("goldbag", hubObject, {-220, 660}, {110, 110}, "Hub/goldbag");
  hub->goldbox =
      ui::Hidden(ui::Picture("goldbox", hubObject, {-220, 660}, {110, 110}, "Hub/goldbox"));
  Label("PrizeCaption", hubObject, {-120, 540}, {240, 80}, "Prize", 36);
  hub->gameprizetext = Label("gameprizetext", hubObject, {120, 540}, {240, 80}, "36");
  hub->condition1 = Panel("condition1", hubObject, {0, 430}, {1000, 110}, ui::colors::kPanel);
  Label("Text", hub->condition1, {0, 0}, {960, 100}, "Stakes 10 to 50: reach the target once", 36);
  hub->condition2 =
      ui::Hidden(Panel("condition2", hubObject, {0, 430}, {1000, 110}, ui::colors::kPanel));
  Label("Text", hub->condition2, {0, 0}, {960, 100}, "Stakes 100 and 200: a higher target", 36);
  hub->condition3 =
      ui::Hidden(Panel("condition3", hubObject, {0, 430}, {1000, 110}, ui::colors::kPanel));
  Label("Text", hub->condition3, {0, 0}, {960, 100}, "Stake 500: the highest target", 36);
  Label("WinCaption", hubObject, {-200, 330}, {500, 80}, "A win leaves you", 36);
  hub->condition1text = Label("condition1text", hubObject, {250, 330}, {400, 80}, "0");

  // The four game entries the server can close one at a time.
  hub->G1 = GameEntry(
      "G1", hubObject, 180, "Dunk", [hub] { hub->DunkGameStart(); },
      [hub] { hub->DunkGameDiamonStart(); });
  hub->G2 = GameEntry(
      "G2", hubObject, 10, "Tower", [hub] { hub->TowerGameStart(); },
      [hub] { hub->Demantowerdioamondplay(); });
  hub->G3 = GameEntry(
      "G3", hubObject, -160, "Stack", [hub] { hub->StackGameStart(); },
      [hub] { hub->StackGameDiamonStart(); });
  hub->G4 = Panel("G4", hubObject, {0, -330}, {1000, 150}, ui::colors::kPanel);
  Label("Title", hub->G4, {-330, 0}, {300, 120}, "King dunk", 48);
  MakeButton("Play", hub->G4, {20, 0}, kSmall, "2 gold", [hub] { hub->DunkKing(); });
  GameObject* kingadPanel = BuildKingadplay(hubObject, hub);
  MakeButton("Ads", hub->G4, {340, 0}, kSmall, "Watch ads",
             [kingadPanel] { kingadPanel->SetActive(true); });

  // Free games.
  GameObject* free = GameObject::CreateUI("Free", hubObject, {0, -510}, {1000, 150});
  auto* freegames = free->AddComponent<hub::Freegames>();
  freegames->freetower = MakeButton("freetower", free, {-340, 0}, kSmall, "Free tower",
                                    [freegames] { freegames->Towerfree(); });
  hub->freetower = freegames->freetower;
  hub->FreeT = Label("FreeT", hub->freetower, {0, -80}, {300, 50}, "10", 32);
  freegames->freedunk = MakeButton("freedunk", free, {0, 0}, kSmall, "Free dunk",
                                   [freegames] { freegames->Dunkfree(); });
  freegames->freestack = MakeButton("freeStack", free, {340, 0}, kSmall, "Free stack",
                                    [freegames] { freegames->Stackfree(); });
  hub->freeStack = freegames->freestack;
  hub->FreeS = Label("FreeS", hub->freeStack, {0, -80}, {300, 50}, "10", 32);

  // Game information, and the other screens.
  hub->gameinfos = Panel("gameinfos", hubObject, {-120, -700}, {760, 110}, ui::colors::kPanel);
  Label("Text", hub->gameinfos, {0, 0}, {740, 100}, "Pick a stake, then a game.", 36);
  MakeButton("Info", hubObject, {400, -700}, {180, 110}, "?", [hub] { hub->Gameinfos(); });
  MakeButton("Leaderboard", hubObject, {-390, -860}, {250, 110}, "Leaders",
             [hub] { hub->Leaderscene(); });
  MakeButton("GameHistory", hubObject, {-130, -860}, {250, 110}, "Games",
             [hub] { hub->Gamehistory(); });
  MakeButton("PurchaseHistory", hubObject, {130, -860}, {250, 110}, "Purchases",
             [hub] { hub->Purchasehistory(); });
  GameObject* settings =
      ui::Hidden(Panel("Settings", hubObject, {0, 0}, {1000, 1000}, ui::colors::kPanel));
  MakeButton("SettingsOpen", hubObject, {390, -860}, {250, 110}, "Settings",
             [settings] { settings->SetActive(true); });
  GameObject* changepass = BuildChangepass(hubObject);
  MakeButton("ChangePassword", settings, {0, 300}, {600, 120}, "Change password",
             [changepass] { changepass->SetActive(true); });
  MakeButton("Logout", settings, {0, 140}, {600, 120}, "Log out", [hub] { hub->ClearUserData(); });
  MakeButton("Quit", settings, {0, -20}, {600, 120}, "Quit", [hub] { hub->QuitGame(); });
  MakeButton("Close", settings, {0, -380}, {360, 120}, "Back",
             [settings] { settings->SetActive(false); });
  BuildEngagementPanels(hubObject, settings);
  BuildPackPanel(hubObject);
  MakeButton("StoreOpen", settings, {0, -280}, {600, 76}, "Balls and courts",
             [] { engine::SceneManager::LoadScene("Skinstore"); });

  // Notices, drawn above everything else.
  hub->NotenoughtGold =
      ui::Notice("NotenoughtGold", hubObject, "You do not have enough gold for this game.");
  hub->NotenoughtDoimond =
      ui::Notice("NotenoughtDoimond", hubObject, "You need a diamond for this game.");
  hub->towerdiamondinfo = ui::Notice("towerdiamondinfo", hubObject,
                                     "Play the tower for one diamond: a fixed prize, no stake.");
  MakeButton("Play", hub->towerdiamondinfo, {0, -330}, {360, 120}, "Play",
             [hub] { hub->TowerGameDiamonStart(); });
  hub->needupdatetxt = ui::Notice("needupdatetxt", hubObject, "A new version of Corvex is needed.");
  BuildUpdateButtons(hub->needupdatetxt);
  hub->serverbusytxt =
      ui::Notice("serverbusytxt", hubObject, "The server is busy. Please try again later.");
  hub->userban = ui::Notice("userban", hubObject, "This account has been blocked.");
}

}  // namespace scenes
