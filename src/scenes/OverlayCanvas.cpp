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
#include "scenes/Widgets.h"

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
  GameObject* message = Panel("Message", root, {0, 0}, {1080, 1920}, {0, 0, 0, 0.6f});
  Label("Text", message, {0, 80}, {900, 160}, "در حال ارتباط با سرور...", 52,
        engine::Color::white());
  GameObject* tryagain = MakeButton("Tryagain", message, {0, -160}, {420, 140}, "تلاش دوباره", {});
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
  GameObject* netout = Panel("Netout", root, {0, 0}, {1080, 1920}, {0.1f, 0.05f, 0.05f, 0.9f});
  Label("Text", netout, {0, 120}, {900, 200}, "اتصال اینترنت برقرار نیست", 52,
        engine::Color::white());
  engine::Text* count =
      Label("Count", netout, {0, -60}, {300, 120}, "0", 60, engine::Color::white());
  netout->AddComponent<net::Netout>()->count = count;
  netout->SetActive(false);
  manager->netout = netout;

  GameObject* music = GameObject::Create("Music", root);
  auto* source = music->AddComponent<engine::AudioSource>();
  source->clip = "Sounds/music";
  source->loop = true;
  source->playOnAwake = true;
  manager->Music = music;
  return root;
}

}  // namespace scenes
