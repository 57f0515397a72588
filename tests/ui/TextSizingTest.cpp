// The sizing components: the font size follows the text's length in UTF-16 code units.

#include <gtest/gtest.h>

#include <memory>

#include "engine/GameObject.h"
#include "engine/Widgets.h"
#include "hub/Startgamecointxt.h"
#include "support/SceneHarness.h"
#include "ui/TextSizing.h"

namespace {

// Builds a label whose length, and so its size, the caller picks. The limits are written after
// AddComponent returns and before any frame runs, so each expected size depends on the component
// reading them no earlier than its start.
template <class Sizing>
engine::Text* SizedLabel(const std::string& text, float maxSize = 36, float minSize = 12) {
  auto* o = engine::GameObject::CreateUI("Label", nullptr, {0, 0}, {400, 100});
  auto* label = o->AddComponent<engine::Text>();
  label->text = text;
  // Best fit starts switched on so that the EXPECT_FALSE in the loop shows that the sizing
  // component itself turned it off.
  label->resizeTextForBestFit = true;
  auto* sizing = o->AddComponent<Sizing>();
  sizing->maxSize = maxSize;
  sizing->minSize = minSize;
  return label;
}

// The component field only labels the trace; make decides which component is really tested.
struct Case {
  const char* component;
  std::function<engine::Text*(const std::string&)> make;
  std::string text;
  int size;
  bool wrap;
};

TEST(TextSizing, SizesFollowTheLengthInUtf16Units) {
  auto autoSize = [](const std::string& t) { return SizedLabel<ui::AutoSizeText>(t); };
  auto idSize = [](const std::string& t) { return SizedLabel<ui::Idtextsize>(t); };
  auto stake = [](const std::string& t) { return SizedLabel<hub::Startgamecointxt>(t); };
  auto bigStake = [](const std::string& t) {
    return SizedLabel<hub::Startgamecointxt>(t, 120, 96);
  };
  // Lengths sit on both sides of each step. For Idtextsize with limits 36 and 12, six units still
  // give 36, seven give 33 and ten give 24, which is three points per extra unit, until fourteen
  // reach 12. Each die is a surrogate pair, so three of them count as six units; counted as
  // characters they would match the "abc" row and expect 24 without wrapping.
  const Case cases[] = {
      {"AutoSizeText", autoSize, "", 36, false},
      {"AutoSizeText", autoSize, "ab", 36, false},
      {"AutoSizeText", autoSize, "abc", 24, false},
      {"AutoSizeText", autoSize, "abcd", 12, false},
      {"AutoSizeText", autoSize, "abcde", 12, true},
      {"AutoSizeText", autoSize, "🎲🎲🎲", 12, true},  // six units
      {"Idtextsize", idSize, "abcdef", 36, true},
      {"Idtextsize", idSize, "abcdefg", 33, true},
      {"Idtextsize", idSize, "abcdefghij", 24, true},
      {"Idtextsize", idSize, "abcdefghijklmn", 12, true},
      {"Idtextsize", idSize, "سلام", 36, false},
      {"Startgamecointxt", stake, "5", 36, false},
      {"Startgamecointxt", stake, "20", 12, false},
      {"Startgamecointxt", stake, "12345", 12, true},
      {"Startgamecointxt at the hub's sizes", bigStake, "500", 96, false},
      {"Startgamecointxt at the hub's sizes", bigStake, "5", 120, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.component) + " '" + c.text + "'");
    // A fresh harness for each case keeps the labels of earlier cases out of the scene.
    testing_support::SceneHarness h;
    engine::Text* label = c.make(c.text);
    h.Frames(5);  // a start, then physics steps
    EXPECT_EQ(label->fontSize, c.size);
    EXPECT_EQ(label->wordWrap, c.wrap);
    EXPECT_FALSE(label->resizeTextForBestFit);
  }
}

}  // namespace
