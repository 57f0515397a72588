#pragma once
// The language settings page: four language toggles, a title bar and a back button whose texts
// follow the toggle that is on, and layouts mirrored for the right-to-left languages. The page
// keeps no record of the choice: the toggles' state is the only one.

#include <map>
#include <string>
#include <vector>

#include "engine/Component.h"

namespace engine {
class Toggle;
class Text;
class HorizontalLayoutGroup;
}  // namespace engine

namespace ui {

class LanguageHandler : public engine::Component {
 public:
  engine::Toggle* toggleEnglish = nullptr;
  engine::Toggle* toggleArabic = nullptr;
  engine::Toggle* toggleSpanish = nullptr;
  engine::Toggle* togglePersian = nullptr;
  engine::Text* textBack = nullptr;
  engine::Text* textTitle = nullptr;
  engine::HorizontalLayoutGroup* panelTitle = nullptr;
  /// The four toggles in the order English, Arabic, Spanish, Persian.
  std::vector<engine::Toggle*> allToggles;
  /// Back-button captions and page titles by language key, as stored: Latin texts reversed,
  /// Arabic-script texts in presentation forms (shown by labels flagged right to left).
  static const std::map<std::string, std::string> backTexts;
  static const std::map<std::string, std::string> titleTexts;

  /// Runs Init().
  void Awake() override { Init(); }
  /// Runs SyncWithToggles().
  void Start() override { SyncWithToggles(); }
  /// Fills allToggles.
  void Init();
  /// Mirrors every toggle's layout and the title bar for any language but English and Spanish,
  /// and shows the texts of the first toggle that is on (none on: the texts stay).
  void SyncWithToggles();
  /// A toggle's value-changed handler: syncs only when it was switched on.
  void OnToggleClick(bool b);
};

}  // namespace ui
