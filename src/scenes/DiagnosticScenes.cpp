/*
 * Builds three plain pages for exercising login, registration and the player's row by hand. Each
 * builder makes a group on the canvas, adds the page's accounts component to it, then stores the
 * widgets in that component's fields and points the buttons at its methods. The helpers fill the
 * fields that Intro and Allinone share through DiagnosticPage; Mainscen has its own set.
 */
#include "accounts/Allinone.h"
#include "accounts/Intro.h"
#include "accounts/Mainscen.h"
#include "scenes/SceneBuilders.h"
#include "scenes/UiKit.h"
#include "ui/Texts.h"

namespace scenes {
namespace {

using engine::GameObject;
using engine::InputField;

/// The Player row fields and the read and update buttons of a diagnostic page.
void PlayerRowFields(GameObject* parent, accounts::DiagnosticPage* page, float y) {
  // y is the centre of the top row, and the rest hangs below it: with y = 80 the inputs sit at 80,
  // -70 and -220 and the buttons at -380. Moving the block therefore takes only a new y.
  page->txtName = MakeInput("txtName", parent, {0, y}, ui::kFieldSize, ::ui::Say("Name"));
  page->txtGold = MakeInput("txtGold", parent, {0, y - 150}, ui::kFieldSize, ::ui::Say("Gold"),
                            InputField::ContentType::IntegerNumber);
  page->txtWeapoenID = MakeInput("txtWeapoenID", parent, {0, y - 300}, ui::kFieldSize,
                                 ::ui::Say("Game row"), InputField::ContentType::IntegerNumber);
  // The handlers keep a plain pointer to the page component. In both uses the buttons sit below
  // the object that carries it, so they belong to the same tree as the component they call.
  MakeButton("Read", parent, {-200, y - 460}, {360, 120}, ::ui::Say("Read"),
             [page] { page->OnReadButtonClick(); });
  MakeButton("Update", parent, {200, y - 460}, {360, 120}, ::ui::Say("Update"),
             [page] { page->OnUpdateButtonClick(); });
}

/// Which server the app uses, in small print across the screen.
void ServerInUse(GameObject* parent, accounts::DiagnosticPage* page, float y) {
  page->serverInUse = Label("serverInUse", parent, {0, y}, {1000, 100}, "", ui::type::kMinimum);
}

// Takes two rows, at y and y - 150; whatever the caller puts beneath must start lower than that.
void Credentials(GameObject* parent, accounts::DiagnosticPage* page, float y) {
  page->username = MakeInput("username", parent, {0, y}, ui::kFieldSize, ::ui::Say("User name"));
  page->pass1 = MakeInput("pass1", parent, {0, y - 150}, ui::kFieldSize, ::ui::Say("Password"),
                          InputField::ContentType::Password);
}

}  // namespace

void BuildIntroDiagnostic() {
  GameObject* page = ui::Group("Intro", ui::Canvas());
  // The component is added before its widgets exist, so anything it does while being added cannot
  // count on the fields filled in below.
  auto* intro = page->AddComponent<accounts::Intro>();
  intro->testtext = Label("testtext", page, {0, 800}, {1000, 120}, "");
  Credentials(page, intro, 600);
  MakeButton("Login", page, {-200, 290}, {360, 120}, ::ui::Say("Log in"),
             [intro] { intro->Logintry(); });
  MakeButton("Register", page, {200, 290}, {360, 120}, ::ui::Say("Register"),
             [intro] { intro->SwitchToRegisterscene(); });
  PlayerRowFields(page, intro, 80);
  ServerInUse(page, intro, -620);
}

void BuildAllinone() {
  GameObject* page = ui::Group("Allinone", ui::Canvas());
  auto* all = page->AddComponent<accounts::Allinone>();
  Credentials(page, all, 800);
  // The login, registration and main panels share one position and size, and only this one starts
  // visible, so showing one means hiding the others. The user name and first password sit on the
  // page itself, above the panels, and so serve both login and registration.
  all->Logincanvas = Panel("Logincanvas", page, {0, -200}, {1000, 1300}, ui::colors::kPanel);
  MakeButton("Login", all->Logincanvas, {0, 400}, {600, 120}, ::ui::Say("Log in"),
             [all] { all->Logintry(); });
  MakeButton("Register", all->Logincanvas, {0, 240}, {600, 120}, ::ui::Say("New account"),
             [all] { all->SwitchToRegisterscene(); });
  all->Registercanvas =
      ui::Hidden(Panel("Registercanvas", page, {0, -200}, {1000, 1300}, ui::colors::kPanel));
  // Only the repeated password belongs to the registration panel; the first one is the shared
  // field above.
  all->pass2 = MakeInput("pass2", all->Registercanvas, {0, 400}, ui::kFieldSize,
                         ::ui::Say("Password again"), InputField::ContentType::Password);
  MakeButton("Register", all->Registercanvas, {0, 240}, {600, 120}, ::ui::Say("Register"),
             [all] { all->Registertry(); });
  all->usernamerepeat = ui::Notice("usernamerepeat", page, ::ui::Say("This user name is taken."));
  all->passnotmatch = ui::Notice("passnotmatch", page, ::ui::Say("The two passwords differ."));
  all->Maincanvas =
      ui::Hidden(Panel("Maincanvas", page, {0, -200}, {1000, 1300}, ui::colors::kPanel));
  // These positions are relative to the panel, which is itself centred at -200: the name row at
  // 450 appears at 250 on the page.
  PlayerRowFields(all->Maincanvas, all, 450);
  // The panels reach down to -200 - 650 = -850, and this label's top edge is at -855, so it stays
  // readable whichever panel is shown.
  ServerInUse(page, all, -905);
}

void BuildIntro1() {
  GameObject* page = ui::Group("Main", ui::Canvas());
  auto* main = page->AddComponent<accounts::Mainscen>();
  main->usertxt = Label("usertxt", page, {0, 700}, {900, 100}, "");
  Label("GoldCaption", page, {-200, 520}, {300, 100}, ::ui::Say("Gold"));
  // The figures show 0 until the component writes to them, so a 0 here may also mean that nothing
  // has been read yet.
  main->goldtext = Label("goldtext", page, {200, 520}, {300, 100}, "0");
  Label("DiamondCaption", page, {-200, 400}, {300, 100}, ::ui::Say("Diamonds"));
  main->diamondtext = Label("diamondtext", page, {200, 400}, {300, 100}, "0");
  MakeButton("Update", page, {0, 180}, {600, 120}, ::ui::Say("Write"),
             [main] { main->OnUpdateButtonClick(); });
  MakeButton("Read", page, {0, 30}, {600, 120}, ::ui::Say("Read again"),
             [main] { main->Readfar(); });
  MakeButton("Logout", page, {0, -120}, {600, 120}, ::ui::Say("Forget me"),
             [main] { main->ClearUserData(); });
  MakeButton(
      "Quit", page, {0, -270}, {600, 120}, ::ui::Say("Quit"), [main] { main->QuitGame(); },
      ButtonStyle::Danger);
  main->needupdatetxt = ui::Notice("needupdatetxt", page, ::ui::Say("A new version is needed."));
  main->serverbusytxt = ui::Notice("serverbusytxt", page, ::ui::Say("The server is busy."));
}

}  // namespace scenes
