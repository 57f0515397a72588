// The one-purpose components: self-removal, auto-hiding notices, hiding tagged pieces behind a
// panel, popups, the welcome text, diagnostic logging and the music's mute button.

#include <gtest/gtest.h>

#include "engine/AudioSource.h"
#include "engine/GameObject.h"
#include "engine/Object.h"
#include "engine/Widgets.h"
#include "platform/net/RemoteClient.h"
#include "platform/net/RemoteData.h"
#include "support/AppHarness.h"
#include "ui/Des.h"
#include "ui/Dismiss.h"
#include "ui/HideObject.h"
#include "ui/Musiccontrol.h"
#include "ui/Showpopup.h"
#include "ui/testuni.h"
#include "ui/zabantest.h"

namespace {

using engine::GameObject;

// The two waits bracket the two-second mark: at 1.9 s the object must still be there, and at 1.9 +
// 0.2 = 2.1 s it must be gone.
TEST(SmallBehaviours, DesRemovesItsObjectTwoSecondsAfterItStarts) {
  testing_support::SceneHarness h;
  engine::Ref<GameObject> o = GameObject::Create("Effect");
  o->AddComponent<ui::Des>();
  h.Wait(1.9);
  EXPECT_TRUE(o && !o->destroyed());
  h.Wait(0.2);
  // Passes whether the reference has become empty or still points to an object marked destroyed,
  // so the test does not depend on which of the two happens.
  EXPECT_FALSE(o && !o->destroyed());
}

TEST(SmallBehaviours, DismissHidesAfterItsTimeOnlyWithAutohide) {
  struct Case {
    bool autohide;
    int hidetime;
    double wait;
    bool shown;
  };
  // The first two cases bracket a three-second hidetime at 2.9 and 3.1 s. The third proves the
  // field is used, because a notice fixed at three seconds would still show after 1.1 s. The last
  // waits 10 s, well past its hidetime, to show that nothing hides while autohide is off.
  for (Case c : {Case{true, 3, 2.9, true}, Case{true, 3, 3.1, false}, Case{true, 1, 1.1, false},
                 Case{false, 3, 10, true}}) {
    SCOPED_TRACE(std::to_string(c.autohide) + " " + std::to_string(c.hidetime));
    testing_support::SceneHarness h;
    GameObject* notice = GameObject::Create("Notice");
    // The notice stays inactive until both fields are set, so its activation already finds this
    // case's values and not the defaults.
    notice->SetActive(false);
    auto* d = notice->AddComponent<ui::Dismiss>();
    d->autohide = c.autohide;
    d->hidetime = c.hidetime;
    notice->SetActive(true);
    h.Wait(c.wait);
    EXPECT_EQ(notice->activeSelf(), c.shown);
  }
  testing_support::SceneHarness h;
  GameObject* notice = GameObject::Create("Notice");
  auto* d = notice->AddComponent<ui::Dismiss>();
  // No time passes here, so both calls have to hide the notice at once. It is activated again in
  // between, otherwise the second expectation would hold merely because of the first call.
  d->Dismisss();
  EXPECT_FALSE(notice->activeSelf());
  notice->SetActive(true);
  d->Hide();
  EXPECT_FALSE(notice->activeSelf());
}

TEST(SmallBehaviours, HidingTaggedPiecesAndShowingThemAgain) {
  testing_support::SceneHarness h;
  auto tagged = [](const char* name) {
    GameObject* o = GameObject::Create(name);
    o->tag = "needhide";
    return o;
  };
  GameObject* cube = tagged("Cube");
  GameObject* ball = tagged("Ball");
  GameObject* gone = tagged("Gone");
  GameObject* other = GameObject::Create("Other");

  GameObject* panel = GameObject::Create("Panel");
  // Activating the panel is what triggers the hiding, so it is kept inactive until myball is set;
  // otherwise the ball could not be told apart from the other tagged pieces.
  panel->SetActive(false);
  auto* guide = panel->AddComponent<ui::GuidNeedhide>();
  guide->myball = ball;
  panel->SetActive(true);
  EXPECT_FALSE(cube->activeSelf());
  EXPECT_TRUE(ball->activeSelf()) << "the player's ball stays";
  EXPECT_TRUE(other->activeSelf()) << "untagged objects stay";
  // Cube, Ball and Gone carry the tag, which makes three. The ball is counted although it stays
  // visible, and Other is left out.
  EXPECT_EQ(guide->Game3ds.size(), 3u);
  engine::Object::Destroy(gone);
  // Gives the destruction a frame to take effect before the panel closes and walks through what it
  // hid.
  h.Frames(1);
  panel->SetActive(false);  // shows what it hid; the destroyed one is skipped
  EXPECT_TRUE(cube->activeSelf());
  EXPECT_TRUE(ball->activeSelf());

  GameObject* plain = GameObject::Create("Plain");
  plain->SetActive(false);
  // HideObject is given no ball to spare, so here the ball disappears together with the cube. Both
  // were active just before, which ties the change to this component.
  plain->AddComponent<ui::HideObject>();
  plain->SetActive(true);
  EXPECT_FALSE(cube->activeSelf());
  EXPECT_FALSE(ball->activeSelf());
  plain->SetActive(false);
  EXPECT_TRUE(cube->activeSelf() && ball->activeSelf());
}

TEST(SmallBehaviours, PopupWelcomeLoggingAndMuteButton) {
  testing_support::AppHarness h;
  GameObject* popup = GameObject::Create("Popup");
  popup->SetActive(false);
  auto* show = GameObject::Create("Opener")->AddComponent<ui::Showpopup>();
  show->popup = popup;
  show->Showpop();
  EXPECT_TRUE(popup->activeSelf());

  auto* label =
      GameObject::CreateUI("Start", nullptr, {0, 0}, {600, 100})->AddComponent<engine::Text>();
  GameObject::Create("Zaban")->AddComponent<ui::zabantest>()->startText = label;
  // Checked before testuni is added, so that the true expected after the frame cannot be a
  // leftover state.
  EXPECT_FALSE(platform::Remote().diagnosticLogging());
  GameObject::Create("Logging")->AddComponent<ui::testuni>();

  auto* music = GameObject::Create("Music")->AddComponent<engine::AudioSource>();
  GameObject* on = GameObject::Create("On");
  GameObject* off = GameObject::Create("Off");
  auto* button =
      GameObject::CreateUI("Mute", nullptr, {0, 0}, {100, 100})->AddComponent<engine::Button>();
  auto* control = GameObject::Create("Control")->AddComponent<ui::Musiccontrol>();
  control->musicSource = music;
  control->unmuteIcon = on;
  control->muteIcon = off;
  control->toggleButton = button;
  // The components get their frame only after every field is assigned; the welcome text, the
  // logging flag and the first icon state are all checked after it.
  h.Frames(1);
  EXPECT_EQ(label->text, "به بازی ما خوش آمدید");
  EXPECT_TRUE(platform::Remote().diagnosticLogging());
  EXPECT_TRUE(on->activeSelf());
  EXPECT_FALSE(off->activeSelf());
  // Each click flips the state: the first mutes the source and swaps the icons, the second brings
  // back sound and the first icon.
  button->Click();
  EXPECT_TRUE(music->mute);
  EXPECT_FALSE(on->activeSelf());
  EXPECT_TRUE(off->activeSelf());
  button->Click();
  EXPECT_FALSE(music->mute);
  EXPECT_TRUE(on->activeSelf());
}

}  // namespace
