/*
 * Spawns a template, then polls by tag and leaves the scene when nothing is found.
 */
#include "money/Makebyer.h"

#include "engine/GameObject.h"
#include "engine/SceneManager.h"
#include "engine/Time.h"
#include "records/SceneNames.h"

namespace money {

void Makebyer::Start() {
  if (templateObject)
    engine::Object::Instantiate(templateObject, transform().position(), transform().rotation());
}

void Makebyer::Update() {
  if (engine::Time::time() < nextCheckTime) return;
  // Counted from the current time: a check at 5.3 with interval 1 sets the next at 6.3.
  nextCheckTime = engine::Time::time() + checkInterval;
  if (!engine::Object::FindWithTag("Buyer"))
    engine::SceneManager::LoadScene(records::scene::kMainscen);
}

}  // namespace money
