#pragma once
// The texts the app writes itself (captions, buttons, notices, errors), one column per language:
// scenes write the English text, which is its own key, and get the text of the app's language.
// Texts that records, servers or stored pages fix are not here: they are shown as they stand.

#include <string>
#include <string_view>

namespace ui {

enum class Language { Persian, English };

/// The language the app speaks: the `language` setting, "en" for English and Persian for
/// "fa" (the default) or anything else.
Language CurrentLanguage();
/// The preference that keeps the language a player chose on the language page.
inline constexpr const char* kLanguageKey = "Language";
/// Speaks the language from now on (the `language` setting) and keeps the choice in the
/// preferences for the next runs.
void ChooseLanguage(Language language);
/// At the start of a run: a language the player chose before wins over the settings file; a
/// CORVEX_LANGUAGE in the environment wins over both.
void ApplyChosenLanguage();
/// The app's text for an English text in the current language; the English text itself in
/// English, or when the table lacks it.
std::string Say(std::string_view english);
/// The same for a text with one "{}" in it, which becomes value in either language.
std::string Say(std::string_view english, std::string_view value);
/// Whether the table is in key order, which lookups rely on (for tests).
bool TableIsSorted();

}  // namespace ui
