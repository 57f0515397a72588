/*
 * Links each match game to the scene it is played in. MatchSceneName and RegisterMatchScenes draw
 * on the same name constants, so the name returned for a game has a builder once registration has
 * run. Both dunk builders go through BuildDunkScene and differ in the kind and in the callback
 * that puts the match manager on the object handed to it.
 */
#include "scenes/MatchScenes.h"

#include "engine/SceneManager.h"
#include "games/dunk/ScoreManager.h"
#include "match/DunkManager.h"
#include "match/Kingdunkmng.h"
#include "records/SceneNames.h"
#include "scenes/DunkScenes.h"
#include "scenes/MatchPanels.h"
#include "scenes/StackScenes.h"
#include "scenes/TowerScenes.h"

namespace scenes {
namespace {

DunkMatchParts PartsOf(const DunkSceneParts& p) {
  return {p.canvas, p.ball, p.scoreManager};
}

// RegisterScene is given builders without arguments, so the kind is fixed here.
void BuildTower() {
  BuildTowerScene(TowerSceneKind::F1);
}

void BuildStack() {
  BuildStackScene(StackSceneKind::Stack);
}

}  // namespace

const char* MatchSceneName(replay::Game game) {
  switch (game) {
    case replay::Game::Dunk:
      return records::scene::kDunk;
    case replay::Game::King:
      return records::scene::kKingDunk;
    case replay::Game::Tower:
      return records::scene::kTower;
    case replay::Game::Stack:
      return records::scene::kStack;
  }
  // Reached only by a value outside the four cases, which gets the dunk scene.
  return records::scene::kDunk;
}

void BuildPaidDunkScene() {
  BuildDunkScene(DunkSceneKind::Dunk,
                 [](engine::GameObject* managerObject, const DunkSceneParts& p) {
                   return AddDunkManager(PaidDunkMember::DunkManager, managerObject, PartsOf(p));
                 });
}

void BuildKingDunkScene() {
  BuildDunkScene(DunkSceneKind::KingDunk,
                 [](engine::GameObject* managerObject, const DunkSceneParts& p) {
                   return AddKingdunkmng(managerObject, PartsOf(p));
                 });
}

void RegisterMatchScenes() {
  using engine::SceneManager::RegisterScene;
  RegisterScene(records::scene::kDunk, BuildPaidDunkScene);
  RegisterScene(records::scene::kKingDunk, BuildKingDunkScene);
  RegisterScene(records::scene::kTower, BuildTower);
  RegisterScene(records::scene::kStack, BuildStack);
}

}  // namespace scenes
