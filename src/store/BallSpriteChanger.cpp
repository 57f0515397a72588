/*
 * Reads the preference at each enabling, so a skin chosen meanwhile shows at the next one.
 */
#include "store/BallSpriteChanger.h"

#include <string>

#include "engine/SpriteRenderer.h"
#include "platform/PreferencesStore.h"

namespace store {

void BallSpriteChanger::OnEnable() {
  if (CurrentSprite)
    CurrentSprite->sprite = "Balls/" + std::to_string(platform::PlayerPrefs::GetInt("BallId", 0));
}

}  // namespace store
