#include "StandInDunkScene.h"

#include "engine/Object.h"
#include "engine/SceneManager.h"
#include "match/DunkManager.h"
#include "match/Kingdunkmng.h"
#include "scenes/OverlayCanvas.h"
#include "scenes/UiKit.h"

namespace match_tests {
namespace {

using engine::GameObject;

/// The court: overlay, screen layer, ball, two baskets and the stand-in play; returns the parts
/// the manager is wired to.
scenes::DunkMatchParts BuildCourt(StandInDunkPlay*& play) {
  scenes::BuildOverlayCanvas();
  GameObject* canvas = scenes::ui::Canvas();
  GameObject* ball = GameObject::Create("Ball");
  // The baskets are not among the returned parts, so their names and tag are the only handles on
  // them.
  for (const char* name : {"Basket1", "Basket2"}) GameObject::Create(name)->tag = "basket";
  play = GameObject::Create("Play")->AddComponent<StandInDunkPlay>();
  return {canvas, ball, play};
}

}  // namespace

StandInDunkPlay* StandInDunkPlay::Current() {
  return engine::Object::FindObjectOfType<StandInDunkPlay>();
}

void RegisterStandInDunkScenes(scenes::PaidDunkMember member) {
  engine::SceneManager::RegisterScene("Dunk", [member] {
    StandInDunkPlay* play = nullptr;
    scenes::DunkMatchParts parts = BuildCourt(play);
    play->manager = scenes::AddDunkManager(member, GameObject::Create("GameManager"), parts);
  });
  engine::SceneManager::RegisterScene("KINGDUNK", [] {
    StandInDunkPlay* play = nullptr;
    scenes::DunkMatchParts parts = BuildCourt(play);
    play->manager = scenes::AddKingdunkmng(GameObject::Create("GameManager"), parts);
  });
}

}  // namespace match_tests
