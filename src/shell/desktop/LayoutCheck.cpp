#include "shell/desktop/LayoutCheck.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <map>
#include <sstream>

#include "engine/GameObject.h"
#include "engine/Runtime.h"
#include "engine/Screen.h"
#include "engine/Widgets.h"
#include "platform/text/TextLayout.h"
#include "scenes/Design.h"
#include "shell/desktop/DrawListBuilder.h"
#include "store/stack/CustomGridLayout.h"
#include "ui/LanguageHandler.h"
#include "ui/OneNotice.h"
#include "ui/Texts.h"

namespace shell {
namespace {

using engine::GameObject;
using engine::Rect;

constexpr float kSlack = 1;  // pixels of rounding a measured text may exceed its box by

bool Overlap(const Rect& a, const Rect& b) {
  return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

/// Whether inner lies inside outer, give or take the slack.
bool Inside(const Rect& inner, const Rect& outer) {
  return inner.x >= outer.x - kSlack && inner.y >= outer.y - kSlack &&
         inner.x + inner.width <= outer.x + outer.width + kSlack &&
         inner.y + inner.height <= outer.y + outer.height + kSlack;
}

/// Whether two rectangles share more than the slack along both axes.
bool Cross(const Rect& a, const Rect& b) {
  const Rect shrunk{a.x + kSlack, a.y + kSlack, a.width - 2 * kSlack, a.height - 2 * kSlack};
  return Overlap(shrunk, b);
}

bool Within(const GameObject* o, const GameObject* root) {
  for (; o; o = o->parent())
    if (o == root) return true;
  return false;
}

/// Whether the text holds a letter of the Arabic script (Persian), or a Latin letter.
bool HasArabicScript(const std::string& text) {
  for (std::size_t i = 0; i < text.size();) {
    const auto c = static_cast<unsigned char>(text[i]);
    std::uint32_t cp = c;
    int n = 1;
    if (c >= 0xF0) {
      cp = c & 0x07u, n = 4;
    } else if (c >= 0xE0) {
      cp = c & 0x0Fu, n = 3;
    } else if (c >= 0xC0) {
      cp = c & 0x1Fu, n = 2;
    }
    for (int k = 1; k < n && i + static_cast<std::size_t>(k) < text.size(); ++k)
      cp = (cp << 6) | (static_cast<unsigned char>(text[i + static_cast<std::size_t>(k)]) & 0x3Fu);
    i += static_cast<std::size_t>(n);
    // Arabic letters, not the Arabic-Indic digits the text path may show for ASCII ones.
    if ((cp >= 0x0621 && cp <= 0x064A) || (cp >= 0x067E && cp <= 0x06D3) ||
        (cp >= 0xFB50 && cp <= 0xFDFF) || (cp >= 0xFE70 && cp <= 0xFEFF))
      return true;
  }
  return false;
}
bool HasLatin(const std::string& text) {
  return std::any_of(text.begin(), text.end(),
                     [](char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); });
}
/// A figure: digits, perhaps with a sign or separators, and no letters.
bool IsFigure(const std::string& text) {
  bool digit = false;
  for (char c : text) {
    if (c >= '0' && c <= '9') {
      digit = true;
    } else if (c != '-' && c != '+' && c != ',' && c != '.' && c != ' ' && c != '/') {
      return false;
    }
  }
  return digit;
}
/// Pixels between two rectangles (0 when they touch or overlap).
float Gap(const Rect& a, const Rect& b) {
  const float dx = std::max({0.0f, a.x - (b.x + b.width), b.x - (a.x + a.width)});
  const float dy = std::max({0.0f, a.y - (b.y + b.height), b.y - (a.y + a.height)});
  return std::max(dx, dy);
}
/// Whether the object lies on the language page, whose names of languages are in their own
/// scripts.
bool OnLanguagePage(const GameObject* o) {
  for (; o; o = o->parent())
    if (o->GetComponent<ui::LanguageHandler>()) return true;
  return false;
}
/// A shown label with text, or an operable button: what a row is made of.
bool InRow(const GameObject* o) {
  if (auto* b = o->GetComponent<engine::Button>()) return b->CanOperate();
  auto* t = o->GetComponent<engine::Text>();
  return t && t->isActiveAndEnabled() && !t->text.empty();
}

/// The top-most object at a point that catches clicks, for the fault message.
std::string TopAt(const std::vector<ScreenObject>& objects, engine::Vector2 p) {
  for (auto it = objects.rbegin(); it != objects.rend(); ++it) {
    if (!it->rect.Contains(p)) continue;
    auto* image = it->object->GetComponent<engine::Image>();
    if ((image && image->isActiveAndEnabled() && image->raycastTarget) ||
        it->object->GetComponent<engine::Selectable>())
      return LayoutCheck::PathOf(it->object);
  }
  return "nothing";
}

/// A card: a shadowed panel that is not itself a button or a field.
bool IsCard(const GameObject* o) {
  auto* image = o->GetComponent<engine::Image>();
  return image && image->isActiveAndEnabled() && image->shadow &&
         !o->GetComponent<engine::Selectable>();
}

}  // namespace

std::string LayoutCheck::PathOf(const GameObject* o) {
  std::string path = o->name;
  for (const GameObject* p = o->parent(); p; p = p->parent()) path = p->name + "/" + path;
  return path;
}

bool LayoutCheck::Shown(const GameObject* o) {
  return o && !o->destroyed() && o->activeInHierarchy();
}

std::vector<std::string> LayoutCheck::Faults(platform::TextLayout& text, const GameObject* panel) {
  std::vector<std::string> faults;
  const Rect screen{0, 0, static_cast<float>(engine::Screen::width()),
                    static_cast<float>(engine::Screen::height())};
  std::vector<std::pair<const GameObject*, Rect>> notices, operable, cards;
  const std::vector<ScreenObject> objects = DrawListBuilder::ScreenObjects();
  for (const ScreenObject& so : objects) {
    const GameObject* o = so.object;
    if (so.clip || (panel && !Within(o, panel))) continue;
    auto* selectable = o->GetComponent<engine::Selectable>();
    if (selectable && selectable->CanOperate()) operable.push_back({o, so.rect});
    if (IsCard(o)) cards.push_back({o, so.rect});
  }
  for (std::size_t i = 0; i < operable.size(); ++i) {
    const auto& [o, rect] = operable[i];
    for (std::size_t j = i + 1; j < operable.size(); ++j)
      if (Cross(rect, operable[j].second))
        faults.push_back(PathOf(o) + " and " + PathOf(operable[j].first) + " overlap");
    for (const auto& [card, cardRect] : cards)
      if (!Within(o, card) && Cross(rect, cardRect) && !Inside(rect, cardRect) &&
          !Inside(cardRect, rect))
        faults.push_back(PathOf(o) + " straddles the edge of " + PathOf(card));
  }
  for (const ScreenObject& so : objects) {
    const GameObject* o = so.object;
    const std::string path = PathOf(o);
    auto* selectable = o->GetComponent<engine::Selectable>();
    if (selectable && selectable->CanOperate() && !so.clip && (!panel || Within(o, panel))) {
      engine::Vector2 centre{so.rect.x + so.rect.width / 2, so.rect.y + so.rect.height / 2};
      if (DrawListBuilder::HitTest(centre) != selectable)
        faults.push_back(path + ": " + TopAt(objects, centre) + " is on top at its centre");
    }
    if (o->GetComponent<ui::OneNotice>()) {
      const GameObject* box = o->FindChild("Box");
      notices.push_back(
          {o, box && box->rectTransform() ? box->rectTransform()->ScreenRect() : so.rect});
    }
    auto* label = o->GetComponent<engine::Text>();
    if (!label || !label->isActiveAndEnabled() || label->text.empty() || so.clip) continue;
    const auto direction = label->rightToLeft ? platform::TextDirection::StoredReversed
                                              : platform::TextDirection::Auto;
    const Rect& r = so.rect;
    const int size = label->resizeTextForBestFit
                         ? text.FitSize(label->text, label->maxFontSize, label->minFontSize,
                                        r.width, r.height, label->wordWrap, direction)
                         : label->fontSize;
    if (size < scenes::ui::type::kMinimum && o->name != "FinePrint")
      faults.push_back(path + ": text of " + std::to_string(size) + " px");
    platform::TextBlock block =
        text.Layout(label->text, size, label->wordWrap ? r.width : 0, direction);
    if (block.width > r.width + kSlack || block.height > r.height + kSlack) {
      std::ostringstream s;
      s << path << ": \"" << label->text << "\" needs " << block.width << " x " << block.height
        << " in " << r.width << " x " << r.height;
      faults.push_back(s.str());
    }
    if (r.x < screen.x - kSlack || r.y < screen.y - kSlack ||
        r.x + r.width > screen.width + kSlack || r.y + r.height > screen.height + kSlack)
      faults.push_back(path + ": off the screen");
  }
  for (std::size_t i = 0; i < notices.size(); ++i)
    for (std::size_t j = i + 1; j < notices.size(); ++j)
      if (Overlap(notices[i].second, notices[j].second))
        faults.push_back(PathOf(notices[i].first) + " and " + PathOf(notices[j].first) +
                         " overlap");
  const bool persian = ui::CurrentLanguage() == ui::Language::Persian;
  std::map<const GameObject*, std::vector<std::pair<const GameObject*, Rect>>> rows;
  for (const ScreenObject& so : objects) {
    const GameObject* o = so.object;
    if (so.clip || (panel && !Within(o, panel)) || !Shown(o)) continue;
    // Rows a layout component places as it goes are that component's to order.
    if (InRow(o) && o->parent() && !o->parent()->GetComponent<engine::HorizontalLayoutGroup>() &&
        !o->parent()->GetComponent<stack::CustomGridLayout>())
      rows[o->parent()].push_back({o, so.rect});
    auto* label = o->GetComponent<engine::Text>();
    if (!label || !label->isActiveAndEnabled() || label->text.empty() || OnLanguagePage(o))
      continue;
    // The diagnostic page's connection line is stored in Persian for every language; its server
    // line quotes the log's, an address in Latin letters.
    const bool fixedPersian = o->name == "testtext";
    const bool logLine = o->name == "serverInUse";
    if (!logLine &&
        (persian ? HasLatin(label->text) : HasArabicScript(label->text) && !fixedPersian))
      faults.push_back(PathOf(o) + ": \"" + label->text + "\" is not in " +
                       (persian ? "Persian" : "English"));
    if (!IsFigure(label->text)) continue;
    // A figure needs a caption or an icon beside it: a label with words, or a picture, near it
    // and not its background.
    bool named = false;
    for (const ScreenObject& other : objects) {
      if (other.object == o || !Shown(other.object) || Inside(so.rect, other.rect) ||
          Gap(so.rect, other.rect) > 120)
        continue;
      auto* t = other.object->GetComponent<engine::Text>();
      auto* image = other.object->GetComponent<engine::Image>();
      const bool words =
          t && t->isActiveAndEnabled() && (HasLatin(t->text) || HasArabicScript(t->text));
      if (words || (image && image->isActiveAndEnabled() && !image->sprite.empty())) named = true;
    }
    // In a table, the head of its column names it.
    for (const ScreenObject& other : objects) {
      auto* t = other.object->GetComponent<engine::Text>();
      const GameObject* table = o->parent() ? o->parent()->parent() : nullptr;
      if (!t || !Shown(other.object) || !(HasLatin(t->text) || HasArabicScript(t->text)) ||
          (other.object->parent() != o->parent() && (!table || other.object->parent() == nullptr ||
                                                     other.object->parent()->parent() != table)))
        continue;
      if (other.rect.y > so.rect.y && other.rect.x < so.rect.x + so.rect.width &&
          so.rect.x < other.rect.x + other.rect.width)
        named = true;
    }
    if (!named) faults.push_back(PathOf(o) + ": the figure " + label->text + " has no caption");
  }
  // Siblings side by side on one line read in the language's direction, in the order they
  // were made.
  for (const auto& [parent, members] : rows)
    for (std::size_t i = 0; i < members.size(); ++i)
      for (std::size_t j = i + 1; j < members.size(); ++j) {
        const Rect& a = members[i].second;
        const Rect& b = members[j].second;
        const float ca = a.y + a.height / 2, cb = b.y + b.height / 2;
        if (std::abs(ca - cb) > 8 || Overlap(a, b)) continue;
        if ((a.x < b.x) == persian)
          faults.push_back(PathOf(members[i].first) + " and " + PathOf(members[j].first) +
                           (persian ? " read left to right" : " read right to left"));
      }
  return faults;
}

std::vector<GameObject*> LayoutCheck::HiddenPanels(engine::Runtime& rt) {
  std::vector<GameObject*> out;
  for (const auto& o : rt.objects()) {
    if (!o || o->destroyed() || o->activeSelf() || !o->rectTransform()) continue;
    if (o->parent() && !Shown(o->parent())) continue;
    if (!o->GetComponentInChildren<engine::Button>(true)) continue;
    out.push_back(o.get());
  }
  return out;
}

}  // namespace shell
