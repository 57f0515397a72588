/*
 * Builds the registration page and wires it to accounts::Registerscene, which gets the input
 * fields and every message the page can show. Submitting enters that component at PhonenoCheck; no
 * input is checked here.
 */
#include "accounts/Registerscene.h"

#include "scenes/SceneBuilders.h"
#include "scenes/UiKit.h"
#include "ui/Texts.h"

namespace scenes {

void BuildRegister() {
  using engine::InputField;
  BuildSessionHolder();
  engine::GameObject* canvas = ui::Canvas();
  engine::GameObject* page = ui::Group("Register", canvas);
  // The component has to exist before the widgets, since the fields are stored in it and the
  // button handlers capture its pointer.
  auto* reg = page->AddComponent<accounts::Registerscene>();
  Label("Title", page, {0, 760}, {900, 140}, ::ui::Say("New account"), ui::type::kTitle);
  // Fields 200 apart, so each one's error strip fits in the gap below it.
  reg->username =
      MakeInput("username", page, {0, 540}, ui::kFieldSize, ::ui::Say("Mobile number (11 digits)"));
  reg->pass1 =
      MakeInput("pass1", page, {0, 340}, ui::kFieldSize,
                ::ui::Say("Password (6 characters or more)"), InputField::ContentType::Password);
  reg->pass2 = MakeInput("pass2", page, {0, 140}, ui::kFieldSize, ::ui::Say("Password again"),
                         InputField::ContentType::Password);
  reg->enteredinviteCode = MakeInput("enteredinviteCode", page, {0, -60}, ui::kFieldSize,
                                     ::ui::Say("Invite code (optional)"));
  MakeButton("Submit", page, {0, -260}, ui::kWideButton, ::ui::Say("Register"),
             [reg] { reg->PhonenoCheck(); });
  MakeButton(
      "Login", page, {0, -420}, ui::kWideButton, ::ui::Say("I have an account"),
      [reg] { reg->GotojustLoginscene(); }, ButtonStyle::Secondary);
  MakeButton(
      "Quit", page, {0, -800}, ui::kCompactButton, ::ui::Say("Quit"), [reg] { reg->QuitGame(); },
      ButtonStyle::Danger);
  // Each strip is as wide as a field and sits 100 below the one it speaks about: the field at 540
  // has its strip at 440, 340 has 240, and 140 has 40. Moving a field means moving its strip too.
  const float strip = ui::kFieldSize.x;
  reg->Phoneerror = ui::Banner("Phoneerror", page, {0, 440}, strip,
                               ::ui::Say("The mobile number must be 11 digits."));
  reg->passlenghterror = ui::Banner("passlenghterror", page, {0, 240}, strip,
                                    ::ui::Say("The password must have at least 6 characters."));
  // Unlike the two strips above, this one is given a handler, so dismissing it goes through the
  // component's Dissmiss, as with the notice for a number already in use.
  reg->passnotmatch =
      ui::Banner("passnotmatch", page, {0, 40}, strip, ::ui::Say("The two passwords differ."),
                 [reg] { reg->Dissmiss(); });
  reg->usernamerepeat =
      ui::Notice("usernamerepeat", page, ::ui::Say("This mobile number already has an account."),
                 [reg] { reg->Dissmiss(); });
  reg->connecting = ui::Busy("connecting", page, {0, -600}, ::ui::Say("Connecting…"));
  // Drawn above the busy indicator, which stays on behind it.
  reg->neednewreg = ui::Notice(
      "neednewreg", page,
      ::ui::Say("Your account was made but its set-up did not finish. Please log in."),
      [reg] { reg->GotojustLoginscene(); }, ::ui::Say("Log in"));
}

}  // namespace scenes
