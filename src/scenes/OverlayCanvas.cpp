#include "scenes/OverlayCanvas.h"

#include "engagement/Leader.h"
#include "engine/AudioSource.h"
#include "engine/GameObject.h"
#include "engine/Widgets.h"
#include "hub/Mainish.h"
#include "net/CanvasMessageManager.h"
#include "net/Connectiontry.h"
#include "net/Netout.h"
#include "net/Popstryagain.h"
#include "scenes/UiKit.h"
#include "ui/Texts.h"

namespace scenes {

using engine::GameObject;

GameObject* BuildOverlayCanvas() {
  GameObject* root = GameObject::CreateUI("OverlayCanvas", nullptr, {0, 0}, {1080, 1920});
  root->AddComponent<engine::Canvas>()->sortingOrder = 100;  // above every scene's own canvas
  auto* manager = root->AddComponent<net::CanvasMessageManager>();
  auto* watch = root->AddComponent<net::Connectiontry>();
  // The leaderboard lives for the whole run, so it rides on the surviving canvas. Its entry
  // carries the name the hub shows.
  root->AddComponent<engagement::Leader>()->playerName = [] {
    hub::Mainish* hub = hub::Mainish::instance;
    return hub && hub->ingamename ? hub->ingamename->text : std::string();
  };

  // Busy message: a dimmed full-screen cover with a notice. 15 s in, a try-again button shows;
  // it probes the connection, and a good probe re-runs the operation that is still pending
  // (pressing it always grants that re-run, however many have been made).
  GameObject* message = Panel("Message", root, {0, 0}, ui::kScreen, ui::colors::kShade);
  ui::Card("Box", message, {0, 0}, {920, 560});
  Label("Text", message, {0, 100}, {840, 160}, "", ui::type::kHeading);
  GameObject* tryagain = MakeButton("Tryagain", message, {0, -120}, {440, 140}, "", {});
  tryagain->GetComponent<engine::Button>()->onClick.AddListener([manager, watch] {
    manager->Tryagain();
    watch->justone = true;
    watch->Conectedfalse();
  });
  tryagain->SetActive(false);
  message->AddComponent<net::Popstryagain>()->tryagainbt = tryagain;
  message->SetActive(false);
  manager->messageObject = message;

  // Net-out panel: shown when a probe fails or a guarded operation finds the phone offline,
  // hidden by a good probe; counts its probes.
  GameObject* netout = Panel("Netout", root, {0, 0}, ui::kScreen, ui::colors::kShade);
  ui::Card("Box", netout, {0, 40}, {920, 560}, ui::colors::kPanel);
  Label("Text", netout, {0, 140}, {840, 200}, "", ui::type::kHeading);
  engine::Text* count =
      Label("Count", netout, {0, -70}, {300, 180}, "0", ui::type::kFigure, ui::colors::kGold);
  netout->AddComponent<net::Netout>()->count = count;
  netout->SetActive(false);
  manager->netout = netout;

  // The bookings notice: what became of a booking the player did not see answered (a kept one
  // refused or dropped), over whatever scene shows.
  manager->notice = ui::Notice("BookingNotice", root, "");
  manager->noticeText =
      manager->notice->FindChild("Box")->FindChild("Message")->GetComponent<engine::Text>();

  // Built hidden and then shown, so the source is set up before it is first enabled and plays.
  GameObject* music = GameObject::Create("Music", root);
  music->SetActive(false);
  auto* source = music->AddComponent<engine::AudioSource>();
  source->clip = "Sounds/music";
  source->loop = true;
  source->playOnAwake = true;
  music->SetActive(true);
  manager->Music = music;
  SayOverlayTexts(root);
  return root;
}

void SayOverlayTexts(GameObject* root) {
  ui::SayCaptions(root, {{"Message/Text", "Connecting to the server..."},
                         {"Message/Tryagain/Text", "Try again"},
                         {"Netout/Text", "No internet connection"},
                         {"BookingNotice/Close/Text", "OK"}});
}

}  // namespace scenes
