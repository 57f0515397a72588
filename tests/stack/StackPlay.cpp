/*
 * Drives the stack scenes through the app harness, from the data folder and scene loading to
 * single taps. Launching and Play must come before StopAt, which poses the current slab through
 * the shared game controller and lets Tap place it.
 */
#include "StackPlay.h"

#include "engine/SceneManager.h"
#include "hub/Mainish.h"
#include "platform/DataFolder.h"
#include "records/Gamesit.h"
#include "records/Player.h"

namespace stack_test {

void StackTest::SetUp() {
  platform::SetPersistentDataPath(data.path().string());
}

void StackTest::Load(const std::string& scene, const std::function<void()>& values) {
  h.Load(scene, values);
  h.Frames(1);
}

void StackTest::LaunchPaid(int32_t stake, int32_t having, int32_t warcheck, int32_t marker,
                           const std::function<void()>& values) {
  int32_t id = h.SignIn("09121234567", "secret1");
  auto row = h.remote().Get<records::Player>("player/data/", id);
  row.gold = 10000;
  h.remote().Put("player/data/", row);
  h.remote().Put("player/gamesit/", records::Gamesit{1, 114, warcheck, 0, ""});
  h.Load("Mainscen");
  h.Frames(3);
  hub::Mainish& hub = *hub::Mainish::instance;
  hub.gamestartcoin = stake;
  hub.warcheck = warcheck;
  hub.ingametotalDget = marker;
  hub.ingametotalGwin = having + stake;  // the launch takes the stake from the lost total
  hub.ingametotalGloos = 0;
  // Without a ticket, the game tunes itself from the hub's record (a ticket brings only the
  // flags the service works out from it).
  hub.StackDgame = false;
  // With stake 10 and having 250 the totals are now 260 and -10, which sum to 250.
  hub.ingametotalGloos -= stake;
  engine::SceneManager::LoadScene("Stack");
  ASSERT_TRUE(h.WaitForScene("Stack", 1));
  // Runs once the scene is there but before its next two frames, so those already see the changed
  // values.
  if (values) values();
  h.Frames(2);
}

void StackTest::Play() {
  h.Click("HomeScreen/Play");
  h.Wait(0.3);
}

void StackTest::Tap() {
  h.Press(540, 300);
  h.Frames(1);
  h.Release();
  h.Frames(1);
}

stack::BlockScript* StackTest::slide() const {
  // Null while there is no current slab; StopAt dereferences the result unchecked.
  return game()->currentBlock ? game()->currentBlock->GetComponent<stack::BlockScript>() : nullptr;
}

void StackTest::StopAt(float offset) {
  stack::GameplayController* g = game();
  // Stopped first, or the slab would slide off the offset during the frames Tap runs.
  slide()->speed = 0;
  engine::Transform& t = g->currentBlock->transform();
  engine::Vector3 p = t.position();
  const engine::Vector3 base = g->baseBlock->transform().position();
  if (g->xOrZ)
    p.x = base.x + offset;
  else
    p.z = base.z + offset;
  t.SetPosition(p);
  Tap();
}

void StackTest::PlacePerfectly(int n) {
  for (int i = 0; i < n; ++i) StopAt(0);
}

}  // namespace stack_test
