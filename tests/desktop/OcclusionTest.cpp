// What a frame may leave out: everything under the last opaque item that covers the whole
// screen, and the part of a plain box that a later opaque item paints over.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "shell/desktop/Occlusion.h"

namespace {

using shell::DrawItem;
using shell::Occlusion;

constexpr float kW = 1080, kH = 1920;

DrawItem Box(engine::Rect r, float alpha = 1, float radius = 0) {
  DrawItem d;
  d.kind = DrawItem::Kind::Fill;
  d.box = r;
  d.color.a = alpha;
  d.radius = radius;
  return d;
}

DrawItem Picture(const std::string& path, engine::Rect r) {
  DrawItem d = Box(r);
  d.kind = DrawItem::Kind::Picture;
  d.picture = path;
  return d;
}

bool OnlySolidIsOpaque(const std::string& picture) {
  return picture == "solid";
}

TEST(Occlusion, OnlyAnOpaqueSquareItemOverTheWholeScreenHidesWhatLiesUnder) {
  const engine::Rect screen{0, 0, kW, kH};
  struct Case {
    const char* what;
    DrawItem cover;
    bool hides;
  };
  DrawItem clipped = Box(screen);
  clipped.clipped = true;
  clipped.clip = screen;
  DrawItem turned = Picture("solid", screen);
  turned.angle = 90;
  DrawItem partlyShown = Box(screen);
  partlyShown.fill = 0.5f;
  DrawItem label = Box(screen);
  label.kind = DrawItem::Kind::Label;
  label.text = "x";
  const std::vector<Case> cases = {
      {"an opaque box", Box(screen), true},
      {"a larger opaque box", Box({-50, -50, kW + 100, kH + 100}), true},
      {"an opaque picture", Picture("solid", screen), true},
      {"a plain white picture", Picture("", screen), true},
      {"a picture with transparent pixels", Picture("holes", screen), false},
      {"a see-through box", Box(screen, 0.99f), false},
      {"a box with rounded corners", Box(screen, 1, 40), false},
      {"a box one pixel short", Box({0, 0, kW, kH - 1}), false},
      {"a clipped box", clipped, false},
      {"a turned picture", turned, false},
      {"a box shown in part", partlyShown, false},
      {"a label", label, false},
  };
  for (const Case& c : cases) {
    const std::vector<DrawItem> items = {Box(screen), Box({10, 10, 100, 100}), c.cover,
                                         Box({20, 20, 50, 50}, 0.5f)};
    EXPECT_EQ(Occlusion::Of(items, OnlySolidIsOpaque).first, c.hides ? 2u : 0u) << c.what;
  }
}

TEST(Occlusion, ABoxLeavesOutWhatALaterOpaqueItemPaintsOver) {
  const std::vector<DrawItem> items = {
      Box({90, 100, 220, 120}, 0.2f, 20),    // 0: a shadow
      Box({100, 100, 200, 100}, 1, 10),      // 1: its card, rounded
      Box({100, 100, 200, 100}, 0.5f),       // 2: a see-through tint over the card
      Box({500, 500, 100, 100}, 0.3f),       // 3: nothing over it
      Picture("solid", {480, 480, 60, 60}),  // 4: an opaque picture over part of 3
      Box({0, 0, 10, 10}),                   // 5: the last item
  };
  const Occlusion::Plan plan = Occlusion::Of(items, OnlySolidIsOpaque);
  ASSERT_EQ(plan.covered.size(), items.size());
  // The card's inside, clear of its rounded corners.
  ASSERT_TRUE(plan.covered[0].has_value());
  EXPECT_EQ(*plan.covered[0], (engine::Rect{110, 110, 180, 80}));
  EXPECT_FALSE(plan.covered[1].has_value()) << "the tint over the card lets it show";
  EXPECT_FALSE(plan.covered[2].has_value());
  ASSERT_TRUE(plan.covered[3].has_value());
  EXPECT_EQ(*plan.covered[3], (engine::Rect{500, 500, 40, 40}));
  EXPECT_FALSE(plan.covered[4].has_value()) << "only plain boxes leave parts out";
  EXPECT_FALSE(plan.covered[5].has_value());
}

}  // namespace
