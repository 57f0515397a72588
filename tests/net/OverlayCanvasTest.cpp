#include <gtest/gtest.h>

#include <algorithm>

#include "engine/AudioSource.h"
#include "engine/SceneManager.h"
#include "net/CanvasMessageManager.h"
#include "net/Dontdestroy.h"
#include "scenes/OverlayCanvas.h"
#include "support/SceneHarness.h"

using engine::GameObject;
using net::CanvasMessageManager;
using net::Dontdestroy;

namespace {

// Scenes named like the app's, each carrying an overlay canvas and one marker object.
void RegisterOverlayScenes() {
  for (const char* name : {"Mainscen", "Dunk", "Gamehistory", "F1", "KINGDUNK", "Leaderscene"})
    engine::SceneManager::RegisterScene(name, [name] {
      scenes::BuildOverlayCanvas();
      GameObject::Create(std::string("marker-") + name);
    });
}

}  // namespace

TEST(OverlayCanvas, MusicFollowsTheSceneAndTheFirstCanvasKeepsItsState) {
  testing_support::SceneHarness h;
  RegisterOverlayScenes();
  h.Load("Mainscen");
  h.Frames(1);
  CanvasMessageManager* first = CanvasMessageManager::Instance;
  ASSERT_NE(first, nullptr);
  first->paidcoin = 50;
  first->SetMessageActive(true);

  auto* music = first->Music->GetComponent<engine::AudioSource>();
  ASSERT_TRUE(music->isPlaying()) << "the hub's music plays from the start";
  int plays = music->playCount();
  struct Case {
    const char* scene;
    bool music;
  };
  for (Case c : {Case{"Dunk", false}, Case{"Gamehistory", true}, Case{"F1", false},
                 Case{"Mainscen", true}, Case{"KINGDUNK", false}, Case{"Leaderscene", true}}) {
    EXPECT_EQ(h.driver().Load(c.scene), "");
    h.Frames(1);
    SCOPED_TRACE(c.scene);
    EXPECT_EQ(CanvasMessageManager::Instance, first);
    auto roots = h.runtime().Roots();
    EXPECT_EQ(std::count_if(roots.begin(), roots.end(),
                            [](GameObject* o) { return o->name == "OverlayCanvas"; }),
              1)
        << "the copy of the canvas removed itself";
    EXPECT_EQ(first->Music->activeSelf(), c.music);
    // The voice follows: a hidden music source stops, a shown one starts its clip again.
    auto* source = first->Music->GetComponent<engine::AudioSource>();
    EXPECT_EQ(source->isPlaying(), c.music);
    if (c.music) {
      EXPECT_GT(source->playCount(), plays);
    }
    plays = source->playCount();
    EXPECT_EQ(first->paidcoin, 50);
    EXPECT_TRUE(first->messageShowing());
  }
  // The scene's own list is replaced by the seven game scenes when the canvas starts.
  EXPECT_TRUE(first->IsDeactivationScene("FreeStack"));
  EXPECT_FALSE(first->IsDeactivationScene("dunk"));  // exact, letter case counts
}

TEST(OverlayCanvas, BusyMessageWithoutObjectAndTryAgainDelay) {
  testing_support::SceneHarness h;
  RegisterOverlayScenes();
  h.Load("Mainscen");
  CanvasMessageManager* m = CanvasMessageManager::Instance;
  GameObject* message = m->messageObject;
  m->messageObject = nullptr;
  m->SetMessageActive(true);  // nothing to show: nothing happens
  EXPECT_FALSE(message->activeSelf());
  m->messageObject = message;

  m->SetMessageActive(true);
  h.Wait(14.9);
  EXPECT_FALSE(h.IsShown("OverlayCanvas/Message/Tryagain"));
  h.Wait(0.2);
  EXPECT_TRUE(h.IsShown("OverlayCanvas/Message/Tryagain"));

  // Hidden before the 15 s are up: the button never shows for that showing.
  m->SetMessageActive(false);
  h.Find("OverlayCanvas/Message/Tryagain")->SetActive(false);
  m->SetMessageActive(true);
  h.Wait(10);
  m->SetMessageActive(false);
  h.Wait(10);
  EXPECT_FALSE(h.Find("OverlayCanvas/Message/Tryagain")->activeSelf());
}

TEST(Dontdestroy, NewerCopyRemovesTheOlderButRegistersNotInThatFrame) {
  testing_support::SceneHarness h;
  auto build = [] {
    GameObject* o = GameObject::Create("keeper");
    o->tag = "dontdestroy";
    o->AddComponent<Dontdestroy>();
  };
  engine::SceneManager::RegisterScene("A", build);
  engine::SceneManager::RegisterScene("B", build);
  h.Load("A");
  Dontdestroy* older = Dontdestroy::instance;
  ASSERT_NE(older, nullptr);
  engine::Ref<Dontdestroy> olderRef(older);
  EXPECT_EQ(h.driver().Load("B"), "");
  h.Frames(1);             // the older copy goes at the end of the frame after the load
  EXPECT_FALSE(olderRef);  // the newer copy destroyed the older one
  EXPECT_EQ(Dontdestroy::instance, nullptr);  // and did not register in that frame
  EXPECT_EQ(engine::Object::FindGameObjectsWithTag("dontdestroy").size(), 1u);
}
