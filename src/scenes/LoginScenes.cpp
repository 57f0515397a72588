#include "accounts/Loginpage.h"
#include "accounts/Sessionid.h"
#include "accounts/Userpass.h"
#include "hub/Mainish.h"
#include "hub/UnsentWrite.h"
#include "money/UnsentPayout.h"
#include "scenes/SceneBuilders.h"
#include "scenes/UiKit.h"
#include "ui/Texts.h"

namespace scenes {
namespace {

using engine::InputField;

/// The one-time-code screen, opened from the login page; a page of its own over the whole screen
/// so that none of the login page's buttons shows beside it. Hidden at first.
engine::GameObject* BuildUserpass(engine::GameObject* parent) {
  engine::GameObject* panel =
      ui::Hidden(Panel("Userpass", parent, {0, 0}, ui::kScreen, ui::colors::kBackground));
  auto* screen = panel->AddComponent<accounts::Userpass>();
  Label("Title", panel, {0, 520}, {900, 100}, ::ui::Say("Forgotten password"), 52);
  screen->username =
      MakeInput("username", panel, {0, 360}, ui::kFieldSize, ::ui::Say("Mobile number"));
  MakeButton("SendCode", panel, {0, 210}, {600, 120}, ::ui::Say("Send me a code"),
             [screen] { screen->GenerateOTP(); });
  screen->otpshow =
      MakeInput("otpshow", panel, {0, 40}, ui::kFieldSize, ::ui::Say("Code from the text message"));
  screen->pass = MakeInput("pass", panel, {0, -110}, ui::kFieldSize, ::ui::Say("New password"),
                           InputField::ContentType::Password);
  MakeButton("Change", panel, {0, -270}, {600, 120}, ::ui::Say("Set new password"),
             [screen] { screen->Changebyotp(); });
  MakeButton("Close", panel, {0, -500}, {360, 120}, ::ui::Say("Back"),
             [panel] { panel->SetActive(false); });
  screen->codesent = ui::Notice(
      "codesent", panel,
      ::ui::Say("If this number has an account, a code is on its way to it by text message."));
  screen->changed = ui::Notice("changed", panel,
                               ::ui::Say("Your password was changed. Log in with the new one."));
  // Its OK leads back to the login page, where the new password is typed.
  screen->changed->FindChild("Close")->GetComponent<engine::Button>()->onClick.AddListener(
      [panel] { panel->SetActive(false); });
  screen->wrongcode = ui::Notice("wrongcode", panel,
                                 ::ui::Say("The code is wrong, has expired or was used already."));
  screen->unusable = ui::Notice("unusable", panel, ::ui::Say("Type a new password."));
  screen->limited =
      ui::Notice("limited", panel, ::ui::Say("Too many wrong codes. Try again later."));
  screen->noanswer =
      ui::Notice("noanswer", panel, ::ui::Say("Cannot reach the server. Check the connection."));
  return panel;
}

void BuildLoginPage(bool justLog) {
  BuildSessionHolder();
  engine::GameObject* canvas = ui::Canvas();
  engine::GameObject* page = ui::Group("Login", canvas);
  auto* login = page->AddComponent<accounts::Loginpage>();
  login->justLog = justLog;
  login->sendKeptWrite = hub::UnsentWrite::SendKept;
  // Kept match results are authorised by their tickets, not by this session: they go out beside
  // the sign-in and never hold it up. So is a kept payout request: its key books it once,
  // whichever screen sends it first.
  login->sendKeptBookings = [] {
    money::UnsentPayout::SendAndTell();
    hub::Mainish::SendKeptResults();
  };
  Label("Title", page, {0, 650}, {900, 160}, ::ui::Say("Corvex"), 96);
  login->username =
      MakeInput("username", page, {0, 300}, ui::kFieldSize, ::ui::Say("Mobile number"));
  login->pass1 = MakeInput("pass1", page, {0, 140}, ui::kFieldSize, ::ui::Say("Password"),
                           InputField::ContentType::Password);
  MakeButton("Login", page, {0, -40}, {600, 130}, ::ui::Say("Log in"),
             [login] { login->Logintry(); });
  MakeButton("Register", page, {0, -200}, {600, 130}, ::ui::Say("New account"),
             [login] { login->SwitchToRegisterscene(); });
  engine::GameObject* forgot =
      MakeButton("Forgot", page, {0, -360}, {600, 130}, ::ui::Say("Forgotten password"), {});
  MakeButton(
      "Quit", page, {0, -720}, {360, 120}, ::ui::Say("Quit"),
      [] {
        if (accounts::Sessionid::Instance) accounts::Sessionid::Instance->QuitGame();
      },
      ButtonStyle::Danger);
  login->Loginerrorr = ui::Notice(
      "Loginerrorr", page, ::ui::Say("Login failed. Check the mobile number and the password."));
  ui::NoticeAction(login->Loginerrorr, "TryAgain", ::ui::Say("Try again"),
                   [login] { login->Retrylogin(); });
  login->noserver =
      ui::Notice("noserver", page, ::ui::Say("Cannot reach the server. Check the connection."));
  ui::NoticeAction(login->noserver, "TryAgain", ::ui::Say("Try again"),
                   [login] { login->Retrylogin(); });
  login->loading = Panel("loading", page, {0, 0}, {1080, 1920}, ui::colors::kBackground);
  Label("Text", login->loading, {0, 0}, {900, 160}, ::ui::Say("Corvex"), 96);
  login->connecting = ui::Busy("connecting", page, {0, -500}, ::ui::Say("Connecting…"));
  // Over everything else of the page, its notices included.
  engine::GameObject* userpass = BuildUserpass(page);
  forgot->GetComponent<engine::Button>()->onClick.AddListener(
      [userpass] { userpass->SetActive(true); });
}

}  // namespace

void BuildIntroscene() {
  BuildLoginPage(false);
}

void BuildLoginScene() {
  BuildLoginPage(true);
}

}  // namespace scenes
