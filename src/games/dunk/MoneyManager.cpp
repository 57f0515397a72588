/*
 * Holds the star balance in memory and writes it through to the preferences. Start must load it
 * before anything changes it, since loading overwrites MoneyValue.
 */
#include "games/dunk/MoneyManager.h"

#include <string>

#include "engine/Singleton.h"
#include "engine/Widgets.h"
#include "platform/PreferencesStore.h"

namespace dunk {

namespace {
constexpr const char* kStarKey = "Star";
}

void MoneyManager::Awake() {
  Instance = this;
}

void MoneyManager::Start() {
  MoneyValue = platform::PlayerPrefs::GetInt(kStarKey, 0);
  UpdateMoneyUI();
}

void MoneyManager::OnDestroy() {
  engine::ReleaseInstance(Instance, this);
}

void MoneyManager::AddMoney(int32_t value) {
  MoneyValue += value;
  UpdateMoneyUI();
}

void MoneyManager::MinusMoney(int32_t value) {
  MoneyValue -= value;
  UpdateMoneyUI();
}

// Code that sets MoneyValue directly must call this afterwards, or the change is neither shown nor
// kept. Storing does not depend on the label.
void MoneyManager::UpdateMoneyUI() {
  if (MoneyText) MoneyText->text = std::to_string(MoneyValue);
  platform::PlayerPrefs::SetInt(kStarKey, MoneyValue);
}

}  // namespace dunk
