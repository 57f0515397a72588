#include "accounts/Loginpage.h"
#include "accounts/Sessionid.h"
#include "accounts/Userpass.h"
#include "scenes/SceneBuilders.h"
#include "scenes/UiKit.h"

namespace scenes {
namespace {

using engine::InputField;

/// The one-time-code screen, opened from the login page; hidden at first.
engine::GameObject* BuildUserpass(engine::GameObject* parent) {
  engine::GameObject* panel = ui::Panel("Userpass", parent, {0, 0}, {1000, 1300}, ui::colors::kPanel, false);
  auto* screen = panel->AddComponent<accounts::Userpass>();
  ui::Label("Title", panel, {0, 520}, {900, 100}, "Forgotten password", 52);
  screen->username = ui::Input("username", panel, {0, 360}, "Mobile number");
  ui::Button("SendCode", panel, {0, 210}, {600, 120}, "Send me a code", [screen] { screen->GenerateOTP(); });
  screen->otpshow = ui::Input("otpshow", panel, {0, 40}, "Code from the text message");
  screen->pass = ui::Input("pass", panel, {0, -110}, "New password", InputField::ContentType::Password);
  ui::Button("Change", panel, {0, -270}, {600, 120}, "Set new password", [screen] { screen->Changebyotp(); });
  ui::Button("Close", panel, {0, -500}, {360, 120}, "Back", [panel] { panel->SetActive(false); });
  return panel;
}

void BuildLoginPage(bool justLog) {
  BuildSessionHolder();
  engine::GameObject* canvas = ui::Canvas();
  engine::GameObject* page = ui::Group("Login", canvas);
  auto* login = page->AddComponent<accounts::Loginpage>();
  login->justLog = justLog;
  ui::Label("Title", page, {0, 650}, {900, 160}, "Corvex", 96);
  login->username = ui::Input("username", page, {0, 300}, "Mobile number");
  login->pass1 = ui::Input("pass1", page, {0, 140}, "Password", InputField::ContentType::Password);
  ui::Button("Login", page, {0, -40}, {600, 130}, "Log in", [login] { login->Logintry(); });
  ui::Button("Register", page, {0, -200}, {600, 130}, "New account", [login] { login->SwitchToRegisterscene(); });
  engine::GameObject* userpass = justLog ? BuildUserpass(page) : nullptr;
  if (userpass)
    ui::Button("Forgot", page, {0, -360}, {600, 130}, "Forgotten password", [userpass] { userpass->SetActive(true); });
  ui::Button("Quit", page, {0, -720}, {360, 120}, "Quit", [] {
    if (accounts::Sessionid::Instance) accounts::Sessionid::Instance->QuitGame();
  });
  login->Loginerrorr = ui::Notice("Loginerrorr", page, "Login failed. Check the mobile number and the password.");
  ui::Button("TryAgain", login->Loginerrorr, {0, -330}, {360, 120}, "Try again", [login] { login->Retrylogin(); });
  login->loading = ui::Panel("loading", page, {0, 0}, {1080, 1920}, ui::colors::kBackground);
  ui::Label("Text", login->loading, {0, 0}, {900, 160}, "Corvex", 96);
  login->connecting = ui::Panel("connecting", page, {0, -500}, {600, 140}, ui::colors::kShade, false);
  ui::Label("Text", login->connecting, {0, 0}, {560, 120}, "Connecting…");
}

}  // namespace

void BuildIntroscene() { BuildLoginPage(false); }

void BuildLoginScene() { BuildLoginPage(true); }

}  // namespace scenes
