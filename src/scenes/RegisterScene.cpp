#include "accounts/Registerscene.h"

#include "scenes/SceneBuilders.h"
#include "scenes/UiKit.h"

namespace scenes {

void BuildRegister() {
  using engine::InputField;
  BuildSessionHolder();
  engine::GameObject* canvas = ui::Canvas();
  engine::GameObject* page = ui::Group("Register", canvas);
  auto* reg = page->AddComponent<accounts::Registerscene>();
  Label("Title", page, {0, 720}, {900, 140}, "New account", 72);
  reg->username =
      MakeInput("username", page, {0, 480}, ui::kFieldSize, "Mobile number (11 digits)");
  reg->pass1 = MakeInput("pass1", page, {0, 320}, ui::kFieldSize, "Password (6 characters or more)",
                         InputField::ContentType::Password);
  reg->pass2 = MakeInput("pass2", page, {0, 160}, ui::kFieldSize, "Password again",
                         InputField::ContentType::Password);
  reg->enteredinviteCode =
      MakeInput("enteredinviteCode", page, {0, 0}, ui::kFieldSize, "Invite code (optional)");
  MakeButton("Submit", page, {0, -180}, {600, 130}, "Register", [reg] { reg->PhonenoCheck(); });
  MakeButton("Login", page, {0, -340}, {600, 130}, "I have an account",
             [reg] { reg->GotojustLoginscene(); });
  MakeButton("Quit", page, {0, -720}, {360, 120}, "Quit", [reg] { reg->QuitGame(); });
  reg->Phoneerror = ui::Notice("Phoneerror", page, "The mobile number must be 11 digits.");
  reg->passlenghterror =
      ui::Notice("passlenghterror", page, "The password must have at least 6 characters.");
  reg->passnotmatch =
      ui::Notice("passnotmatch", page, "The two passwords differ.", [reg] { reg->Dissmiss(); });
  reg->usernamerepeat =
      ui::Notice("usernamerepeat", page, "This mobile number already has an account.",
                 [reg] { reg->Dissmiss(); });
  reg->connecting = ui::Busy("connecting", page, {0, -540}, "Connecting…");
  // Drawn above the busy indicator, which stays on behind it.
  reg->neednewreg = ui::Notice(
      "neednewreg", page, "Your account was made but its set-up did not finish. Please log in.",
      [reg] { reg->GotojustLoginscene(); }, "Log in");
}

}  // namespace scenes
