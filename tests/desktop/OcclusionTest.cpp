// What a frame may leave out: everything under the last opaque item that covers the whole
// screen, a box or picture that one later opaque item paints over entirely, and the part of a
// plain box that a later opaque item paints over.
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

TEST(Occlusion, ABoxOrPictureThatALaterOpaqueItemCoversEntirelyIsNotDrawn) {
  const engine::Rect card{100, 100, 300, 200};
  DrawItem turned = Picture("solid", {150, 150, 50, 50});
  turned.angle = 30;
  DrawItem turnedOut = Picture("solid", {110, 110, 80, 80});
  turnedOut.angle = 45;  // its corners reach 16 beyond its box, past the card's edge at 100
  DrawItem label = Box({150, 150, 50, 50});
  label.kind = DrawItem::Kind::Label;
  label.text = "x";
  DrawItem clipped = Box({150, 150, 50, 50});
  clipped.clipped = true;
  clipped.clip = {0, 0, 160, 160};
  DrawItem halfShown = Box({150, 150, 500, 50});
  halfShown.fill = 0.4f;  // reaches x = 350 only
  struct Case {
    const char* what;
    DrawItem under, cover;
    float scale;
    bool hidden;
  };
  const std::vector<Case> cases = {
      {"a box inside an opaque box", Box({150, 150, 50, 50}), Box(card), 1, true},
      {"a box exactly under an opaque box", Box(card), Box(card), 1, true},
      {"a box under an opaque picture", Box({150, 150, 50, 50}), Picture("solid", card), 1, true},
      {"a picture under an opaque box", Picture("holes", {150, 150, 50, 50}), Box(card), 1, true},
      {"a box shown in part, its shown part covered", halfShown, Box(card), 1, true},
      {"a clipped box, covered", clipped, Box(card), 1, true},
      {"a turned picture, covered", turned, Box(card), 1, true},
      {"a turned picture whose corners reach out", turnedOut, Box(card), 1, false},
      {"a box poking out by a pixel", Box({99, 150, 50, 50}), Box(card), 1, false},
      // At half size a box's edge moves to the nearest whole frame pixel: 100.6 to 100, beyond
      // the cover's 101.
      {"a box whose edge rounds outside the cover", Box({100.6f, 150, 50, 50}),
       Box({101, 100, 300, 200}), 0.5f, false},
      {"a box whose edge rounds inside the cover", Box({101.4f, 150, 50, 50}),
       Box({101, 100, 300, 200}), 0.5f, true},
      // A picture's edge pixels may be only partly painted: one frame pixel in does not count.
      {"a box along an opaque picture's edge", Box({100, 150, 50, 50}), Picture("solid", card), 1,
       false},
      {"a picture along an opaque box's edge", Picture("solid", {100, 150, 50, 50}), Box(card), 1,
       false},
      {"a label, covered", label, Box(card), 1, false},
      {"a box under a see-through box", Box({150, 150, 50, 50}), Box(card, 0.9f), 1, false},
      {"a box under a picture with holes", Box({150, 150, 50, 50}), Picture("holes", card), 1,
       false},
      {"a box under a rounded box, in its corner", Box({100, 100, 10, 10}), Box(card, 1, 20), 1,
       false},
      {"a box under a rounded box, clear of its corners", Box({150, 150, 50, 50}), Box(card, 1, 20),
       1, true},
  };
  for (const Case& c : cases) {
    const std::vector<DrawItem> items = {c.under, c.cover};
    const Occlusion::Plan plan = Occlusion::Of(items, OnlySolidIsOpaque, c.scale);
    ASSERT_EQ(plan.hidden.size(), items.size());
    EXPECT_EQ(plan.hidden[0], c.hidden) << c.what;
    EXPECT_FALSE(plan.hidden[1]) << c.what << ": nothing lies over the cover";
    // Drawn in the other order, the cover is under, and nothing is left out.
    const Occlusion::Plan reversed = Occlusion::Of({c.cover, c.under}, OnlySolidIsOpaque, c.scale);
    EXPECT_FALSE(reversed.hidden[1]) << c.what << ", drawn last";
  }
}

}  // namespace
