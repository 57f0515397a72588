#include "accounts/Registerscene.h"

#include "scenes/SceneBuilders.h"
#include "scenes/UiKit.h"
#include "ui/Texts.h"

namespace scenes {

void BuildRegister() {
  using engine::InputField;
  using ::ui::Say;
  BuildSessionHolder();
  engine::GameObject* canvas = ui::Canvas();
  engine::GameObject* page = ui::Group("Register", canvas);
  auto* reg = page->AddComponent<accounts::Registerscene>();
  Label("Title", page, {0, 760}, {900, 140}, Say("register.title"), ui::type::kTitle);
  // Fields 200 apart, so each one's error strip fits in the gap below it.
  reg->username = MakeInput("username", page, {0, 540}, ui::kFieldSize, Say("register.phone"));
  reg->pass1 = MakeInput("pass1", page, {0, 340}, ui::kFieldSize, Say("register.password"),
                         InputField::ContentType::Password);
  reg->pass2 = MakeInput("pass2", page, {0, 140}, ui::kFieldSize, Say("register.again"),
                         InputField::ContentType::Password);
  reg->enteredinviteCode =
      MakeInput("enteredinviteCode", page, {0, -60}, ui::kFieldSize, Say("register.invite"));
  MakeButton("Submit", page, {0, -260}, ui::kWideButton, Say("register.submit"),
             [reg] { reg->PhonenoCheck(); });
  MakeButton("Login", page, {0, -420}, ui::kWideButton, Say("register.haveaccount"),
             [reg] { reg->GotojustLoginscene(); }, ButtonStyle::Secondary);
  MakeButton("Quit", page, {0, -800}, ui::kCompactButton, Say("quit"), [reg] { reg->QuitGame(); },
             ButtonStyle::Danger);
  const float strip = ui::kFieldSize.x;
  reg->Phoneerror = ui::Banner("Phoneerror", page, {0, 440}, strip, Say("register.phoneerror"));
  reg->passlenghterror =
      ui::Banner("passlenghterror", page, {0, 240}, strip, Say("register.tooshort"));
  reg->passnotmatch = ui::Banner("passnotmatch", page, {0, 40}, strip, Say("register.mismatch"),
                                 [reg] { reg->Dissmiss(); });
  reg->usernamerepeat = ui::Notice("usernamerepeat", page, Say("register.taken"),
                                   [reg] { reg->Dissmiss(); });
  reg->connecting = ui::Busy("connecting", page, {0, -600}, Say("connecting"));
  // Drawn above the busy indicator, which stays on behind it.
  reg->neednewreg = ui::Notice(
      "neednewreg", page, Say("register.unfinished"), [reg] { reg->GotojustLoginscene(); },
      Say("login.submit"));
}

}  // namespace scenes
