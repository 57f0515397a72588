#include "ui/Texts.h"

#include <algorithm>
#include <iterator>

#include "platform/Settings.h"

namespace ui {
namespace {

struct Entry {
  std::string_view key, fa, en;
};

// Sorted by key, so lookups can halve.
constexpr Entry kTexts[] = {
    {"back", "بازگشت", "Back"},
};

}  // namespace

Language CurrentLanguage() {
  return platform::AppSettings().Get("language") == "en" ? Language::English : Language::Persian;
}

std::string Say(std::string_view key) {
  auto it = std::lower_bound(std::begin(kTexts), std::end(kTexts), key,
                             [](const Entry& e, std::string_view k) { return e.key < k; });
  if (it == std::end(kTexts) || it->key != key) return std::string(key);
  return std::string(CurrentLanguage() == Language::English ? it->en : it->fa);
}

}  // namespace ui
