#pragma once
// The court's background theme: a check mark per theme on the shop, and the background and wall
// pictures of the court, both following the preference "ThemeId".

#include <vector>

#include "engine/Component.h"

namespace engine {
class SpriteRenderer;
class Image;
}  // namespace engine

namespace store {

class ThemeController : public engine::Component {
 public:
  static constexpr const char* ThemeIdKey = "ThemeId";

  std::vector<engine::GameObject*> ThemeCheck;  // one check mark per theme, by number
  engine::SpriteRenderer* BgRenderer = nullptr;
  engine::SpriteRenderer* WallRenderer = nullptr;
  /// A picture of the court on a screen (the shop's preview), besides the court itself.
  engine::Image* BgPreview = nullptr;

  /// CheckTheme, then UpdateTheme.
  void OnEnable() override;
  /// Stores the theme and shows it.
  void SelectTheme(int id);
  /// Only the chosen theme's check mark shows.
  void CheckTheme();
  /// The chosen theme's background and wall pictures.
  void UpdateTheme();
};

}  // namespace store
