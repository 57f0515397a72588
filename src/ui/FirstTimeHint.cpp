#include "ui/FirstTimeHint.h"

#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Time.h"
#include "platform/PreferencesStore.h"
#include "replay/CurrentMatch.h"

namespace ui {

void FirstTimeHint::Start() {
  // A match's screen is the same wherever its log is replayed, and the verifier has no
  // preferences: in a match the hint shows at every start.
  if (replay::CurrentMatch()) return;
  if (platform::PlayerPrefs::GetInt(key, 0) == 1) {
    gameObject()->SetActive(false);
    return;
  }
  platform::PlayerPrefs::SetInt(key, 1);
  platform::PlayerPrefs::Save();
}

void FirstTimeHint::Update() {
  shownFor_ += engine::Time::deltaTime();
  if (shownFor_ >= seconds || engine::Input::GetMouseButtonDown(0)) gameObject()->SetActive(false);
}

}  // namespace ui
