#include "support/StandInDunkMatch.h"

#include <utility>

#include "engine/Log.h"
#include "engine/Object.h"
#include "engine/SceneManager.h"
#include "scenes/OverlayCanvas.h"

namespace testing_support {

void StandInDunkMatch::Win() {
  ++wins;
  clearbaskets = true;
  engine::Debug::Log("win");
}

void StandInDunkMatch::GameOver() {
  ++gameOvers;
  clearbaskets = true;
}

scenes::DunkManagerSeam StandInDunkMatch::Seam(bool hardsit, bool veteran) {
  return [hardsit, veteran](engine::GameObject* managerObject, const scenes::DunkSceneParts&) {
    auto* m = managerObject->AddComponent<StandInDunkMatch>();
    m->hardsit = hardsit;
    m->veteran = veteran;
    return m;
  };
}

StandInDunkMatch* StandInDunkMatch::Current() {
  // Relies on the manager object being named "GameManager"; an inactive one is found too.
  engine::GameObject* o = engine::Object::FindIncludingInactive("GameManager");
  return o ? o->GetComponent<StandInDunkMatch>() : nullptr;
}

void StandInDunkMatch::RegisterScenes(bool hardsit, bool veteran) {
  using scenes::DunkSceneKind;
  const scenes::DunkManagerSeam seam = Seam(hardsit, veteran);
  for (auto [name, kind] :
       {std::pair{"Dunk", DunkSceneKind::Dunk}, std::pair{"KINGDUNK", DunkSceneKind::KingDunk},
        std::pair{"FreeDunk", DunkSceneKind::FreeDunk}})
    engine::SceneManager::RegisterScene(name, [kind, seam] {
      scenes::BuildOverlayCanvas();
      scenes::BuildDunkScene(kind, seam);
    });
}

}  // namespace testing_support
