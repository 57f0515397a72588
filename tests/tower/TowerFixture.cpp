/*
 * Brings a tower scene to a known state and reads its result back. The staked scene takes its
 * inputs from the hub, so LoadF1 opens the hub, fills in its fields and only then loads "F1".
 * Changes to scene values go through the callback given to Load, which runs on the manager before
 * play begins. The free tower skips the hub.
 */
#include "TowerFixture.h"

#include "engine/Object.h"
#include "engine/physics/Rigidbody2D.h"
#include "games/tower/CraneSwing.h"
#include "hub/HubScene.h"

namespace tower_tests {
namespace {

// The manager on the named object, awake or not yet.
template <class Manager>
Manager& Built(const char* object) {
  // Neither lookup is checked for null, so the scene must hold the named object with that
  // component on it.
  return *engine::Object::FindIncludingInactive(object)->GetComponent<Manager>();
}

}  // namespace

tower::Winmanager& LoadF1(testing_support::AppHarness& h, const Inputs& in,
                          const std::function<void(tower::Winmanager&)>& values) {
  hub::Mainish& hub = hub_tests::OpenHub(h, [](records::Player& p) { p.gold = 1000; });
  hub.gamestartcoin = in.stake;
  hub.ingametotalGwin = in.having;
  hub.ingametotalGloos = 0;
  hub.warcheck = in.warcheck;
  hub.ingametotalDget = in.marker;
  hub.TowerDgame = in.diamond;
  h.Load("F1", [&values] {
    if (values) values(Built<tower::Winmanager>("Winmanager"));
  });
  return Built<tower::Winmanager>("Winmanager");
}

tower::Freetower& LoadFreeTower(testing_support::SceneHarness& h,
                                const std::function<void(tower::Freetower&)>& values) {
  h.Load("FreeTower", [&values] {
    if (values) values(Built<tower::Freetower>("Freetower"));
  });
  return Built<tower::Freetower>("Freetower");
}

void HoldCrane(float x) {
  auto* swing =
      engine::Object::FindIncludingInactive("crane/Trolley")->GetComponent<tower::CraneSwing>();
  // The swing is stopped before x is set, or its next update could move the trolley away again.
  swing->SetEnabled(false);
  swing->transform().localPosition.x = x;
}

void Tap(testing_support::SceneHarness& h) {
  h.Press(540, 600);
  h.Release();
}

Bodies CountBodies() {
  Bodies b;
  for (engine::GameObject* cube : engine::Object::FindGameObjectsWithTag("Dead"))
    (cube->GetComponent<engine::Rigidbody2D>() ? b.loose : b.frozen) += 1;
  return b;
}

}  // namespace tower_tests
