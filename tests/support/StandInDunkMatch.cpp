#include "support/StandInDunkMatch.h"

#include "engine/Log.h"
#include "engine/Object.h"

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
  engine::GameObject* o = engine::Object::FindIncludingInactive("GameManager");
  return o ? o->GetComponent<StandInDunkMatch>() : nullptr;
}

void StandInDunkMatch::RegisterScenes(bool hardsit, bool veteran) {
  scenes::RegisterPaidDunkScenes(Seam(hardsit, veteran), Seam(hardsit, veteran));
}

}  // namespace testing_support
