/*
 * Keeps the chosen theme only in the stored preference, which CheckTheme and UpdateTheme each read
 * again. SelectTheme must therefore store the number before it calls them.
 */
#include "store/ThemeController.h"

#include <string>

#include "engine/GameObject.h"
#include "engine/SpriteRenderer.h"
#include "engine/Widgets.h"
#include "platform/PreferencesStore.h"

namespace store {

void ThemeController::OnEnable() {
  CheckTheme();
  UpdateTheme();
}

void ThemeController::SelectTheme(int id) {
  platform::PlayerPrefs::SetInt(ThemeIdKey, id);
  platform::PlayerPrefs::Save();
  CheckTheme();
  UpdateTheme();
}

void ThemeController::CheckTheme() {
  const int id = platform::PlayerPrefs::GetInt(ThemeIdKey, 0);
  for (engine::GameObject* mark : ThemeCheck)
    if (mark) mark->SetActive(false);
  // All marks are off by now, so a number outside the list leaves none showing.
  if (id >= 0 && id < static_cast<int>(ThemeCheck.size()) &&
      ThemeCheck[static_cast<std::size_t>(id)])
    ThemeCheck[static_cast<std::size_t>(id)]->SetActive(true);
}

void ThemeController::UpdateTheme() {
  // Nothing stored counts as theme 0; theme 2 gives "Themes/2/bg_2" and "Themes/2/wall_2".
  const std::string id = std::to_string(platform::PlayerPrefs::GetInt(ThemeIdKey, 0));
  const std::string bg = "Themes/" + id + "/bg_" + id, wall = "Themes/" + id + "/wall_" + id;
  if (BgRenderer) BgRenderer->sprite = bg;
  if (WallRenderer) WallRenderer->sprite = wall;
  if (BgPreview) BgPreview->sprite = bg;
}

}  // namespace store
