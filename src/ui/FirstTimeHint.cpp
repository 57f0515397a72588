#include "ui/FirstTimeHint.h"

#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Time.h"
#include "platform/PreferencesStore.h"

namespace ui {

void FirstTimeHint::Start() {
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
