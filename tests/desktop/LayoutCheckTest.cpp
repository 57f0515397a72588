// The layout check: every scene of the app, in Persian and in English, after its start and with
// each of its hidden panels shown in turn, must be usable and readable as drawn: every shown
// button, toggle and field is what a click at its centre reaches, lies clear of every other one
// and does not straddle the edge of a card it is not part of; no label's text (at the size it
// is drawn) spills out of its rectangle or off the screen; no two notices overlap; no text is
// under the minimum size but fine print.

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <set>
#include <sstream>

#include "engine/GameObject.h"
#include "engine/SceneManager.h"
#include "engine/Screen.h"
#include "engine/Widgets.h"
#include "platform/Settings.h"
#include "platform/TextLayout.h"
#include "scenes/Design.h"
#include "shell/desktop/AssetFiles.h"
#include "shell/desktop/DrawListBuilder.h"
#include "support/AppHarness.h"
#include "ui/OneNotice.h"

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

std::string PathOf(const GameObject* o) {
  std::string path = o->name;
  for (const GameObject* p = o->parent(); p; p = p->parent()) path = p->name + "/" + path;
  return path;
}

bool Shown(const GameObject* o) {
  return o && !o->destroyed() && o->activeInHierarchy();
}

bool Within(const GameObject* o, const GameObject* root) {
  for (; o; o = o->parent())
    if (o == root) return true;
  return false;
}

/// The top-most object at a point that catches clicks, for the fault message.
std::string TopAt(const std::vector<shell::ScreenObject>& objects, engine::Vector2 p) {
  for (auto it = objects.rbegin(); it != objects.rend(); ++it) {
    if (!it->rect.Contains(p)) continue;
    auto* image = it->object->GetComponent<engine::Image>();
    if ((image && image->isActiveAndEnabled() && image->raycastTarget) ||
        it->object->GetComponent<engine::Selectable>())
      return PathOf(it->object);
  }
  return "nothing";
}

/// A card: a shadowed panel that is not itself a button or a field.
bool IsCard(const GameObject* o) {
  auto* image = o->GetComponent<engine::Image>();
  return image && image->isActiveAndEnabled() && image->shadow &&
         !o->GetComponent<engine::Selectable>();
}

/// What is wrong with the screen as it is now, one line per fault. With a panel brought up,
/// only its own widgets must be reachable: what it covers is meant to be out of reach.
std::vector<std::string> LayoutFaults(platform::TextLayout& text,
                                      const GameObject* panel = nullptr) {
  std::vector<std::string> faults;
  const Rect screen{0, 0, static_cast<float>(engine::Screen::width()),
                    static_cast<float>(engine::Screen::height())};
  std::vector<std::pair<const GameObject*, Rect>> notices, operable, cards;
  const std::vector<shell::ScreenObject> objects = shell::DrawListBuilder::ScreenObjects();
  for (const shell::ScreenObject& so : objects) {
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
  for (const shell::ScreenObject& so : objects) {
    const GameObject* o = so.object;
    const std::string path = PathOf(o);
    auto* selectable = o->GetComponent<engine::Selectable>();
    if (selectable && selectable->CanOperate() && !so.clip && (!panel || Within(o, panel))) {
      engine::Vector2 centre{so.rect.x + so.rect.width / 2, so.rect.y + so.rect.height / 2};
      if (shell::DrawListBuilder::HitTest(centre) != selectable)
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
  return faults;
}

/// The hidden panels a player can bring up: inactive objects under shown ones that hold a
/// button.
std::vector<GameObject*> HiddenPanels(engine::Runtime& rt) {
  std::vector<GameObject*> out;
  for (const auto& o : rt.objects()) {
    if (!o || o->destroyed() || o->activeSelf() || !o->rectTransform()) continue;
    if (o->parent() && !Shown(o->parent())) continue;
    if (!o->GetComponentInChildren<engine::Button>(true)) continue;
    out.push_back(o.get());
  }
  return out;
}

class LayoutCheck : public ::testing::TestWithParam<const char*> {};

TEST_P(LayoutCheck, EveryScreenOfEverySceneIsUsableAndReadable) {
  std::vector<std::string> scenes, fonts;
  {
    testing_support::AppHarness probe;
    scenes = engine::SceneManager::SceneNames();
    fonts = shell::AssetFiles::Fonts();
  }
  platform::TextLayout text(fonts);
  ASSERT_FALSE(text.fonts().empty());
  std::sort(scenes.begin(), scenes.end());
  ASSERT_GT(scenes.size(), 10u);
  for (const std::string& scene : scenes) {
    SCOPED_TRACE(std::string(GetParam()) + " " + scene);
    testing_support::AppHarness h;
    platform::AppSettings().Set("language", GetParam());
    h.SignIn("09120000000", "secret1");
    h.Load(scene);
    h.Frames(30);  // past the scene's start and its fades
    // Screens that read from the server first wait under the busy message.
    h.WaitFor([&] { return !h.IsShown("OverlayCanvas/Message"); }, 5);
    for (const std::string& f : LayoutFaults(text)) ADD_FAILURE() << f;
    for (GameObject* panel : HiddenPanels(h.runtime())) {
      if (!Shown(panel->parent() ? panel->parent() : panel) || panel->destroyed()) continue;
      SCOPED_TRACE("with " + PathOf(panel) + " shown");
      panel->SetActive(true);
      h.Frames(20);
      for (const std::string& f : LayoutFaults(text, panel)) ADD_FAILURE() << f;
      if (!panel->destroyed()) panel->SetActive(false);
      h.Frames(1);
    }
  }
}

INSTANTIATE_TEST_SUITE_P(BothLanguages, LayoutCheck, ::testing::Values("fa", "en"));

// Scripts, tests and the scenes' own wiring find objects by name: a language changes what the
// screens say, never what their objects are called.
TEST(LayoutCheckNames, EverySceneHasTheSameObjectsInBothLanguages) {
  std::vector<std::string> scenes;
  {
    testing_support::AppHarness probe;
    scenes = engine::SceneManager::SceneNames();
  }
  for (const std::string& scene : scenes) {
    SCOPED_TRACE(scene);
    std::multiset<std::string> paths[2];
    for (int i = 0; i < 2; ++i) {
      testing_support::AppHarness h;
      platform::AppSettings().Set("language", i == 0 ? "fa" : "en");
      h.SignIn("09120000000", "secret1");
      h.Load(scene);
      h.Frames(30);
      for (const auto& o : h.runtime().objects())
        if (o && !o->destroyed()) paths[i].insert(PathOf(o.get()));
    }
    std::vector<std::string> onlyOne;
    std::set_symmetric_difference(paths[0].begin(), paths[0].end(), paths[1].begin(),
                                  paths[1].end(), std::back_inserter(onlyOne));
    for (const std::string& path : onlyOne) ADD_FAILURE() << path << " is in one language only";
  }
}

}  // namespace
