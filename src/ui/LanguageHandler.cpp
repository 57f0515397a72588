/*
 * Derives the page's look from the toggles alone: one pass finds the text key, another test
 * decides the mirroring. Init must run before SyncWithToggles, which walks the list it fills.
 */
#include "ui/LanguageHandler.h"

#include "engine/GameObject.h"
#include "engine/Widgets.h"

namespace ui {

const std::map<std::string, std::string> LanguageHandler::backTexts = {
    {"en", "kcaB"},
    {"ar", "ﻋﻮدة"},
    {"es", "sárta"},
    {"fa", "ﺑﺎزﮔﺸﺖ"},
};

const std::map<std::string, std::string> LanguageHandler::titleTexts = {
    {"en", "egaP sgnitteS egaugnaL"},
    {"ar", "ﺻﻔﺤﺔ إﻋﺪادات اﻟﻠﻐﺔ"},
    {"es", "amoidi ed nóicarugifnoc ed anigáP"},
    {"fa", "ﺻﻔﺤﻪ ﺗﻨﻈﯿﻤﺎت زﺑﺎن"},
};

void LanguageHandler::Init() {
  // The order must match kKeys in SyncWithToggles, which pairs the two by index.
  allToggles = {toggleEnglish, toggleArabic, toggleSpanish, togglePersian};
}

void LanguageHandler::SyncWithToggles() {
  auto on = [](const engine::Toggle* t) { return t && t->isOn(); };
  // True with no toggle on as well, although the texts then stay as they are.
  const bool mirrored = !(on(toggleEnglish) || on(toggleSpanish));
  for (engine::Toggle* t : allToggles)
    if (t)
      if (auto* layout = t->GetComponent<engine::HorizontalLayoutGroup>())
        layout->reverseArrangement = mirrored;
  static const char* const kKeys[] = {"en", "ar", "es", "fa"};
  const char* key = nullptr;
  for (std::size_t i = 0; i < allToggles.size() && i < 4 && !key; ++i)
    if (on(allToggles[i])) key = kKeys[i];
  if (key) {
    // at() throws on an unknown key, so each entry of kKeys needs a text in both maps.
    if (textBack) textBack->text = backTexts.at(key);
    if (textTitle) textTitle->text = titleTexts.at(key);
  }
  if (panelTitle) panelTitle->reverseArrangement = mirrored;
}

void LanguageHandler::OnToggleClick(bool b) {
  if (b) SyncWithToggles();
}

}  // namespace ui
