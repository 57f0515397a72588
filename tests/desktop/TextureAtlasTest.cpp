// Pictures sharing atlas pages: each shows only its own pixels however it is drawn, places are
// never shared, and what does not fit is refused rather than cut.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <vector>

#include "shell/desktop/TextureAtlas.h"

namespace {

using shell::AtlasPiece;
using shell::TextureAtlas;

// A software renderer drawing into a 256 x 256 surface that the test reads.
class AtlasTest : public ::testing::Test {
 protected:
  // The surface's ARGB8888 format makes each pixel one 0xAARRGGBB word, the same form as the
  // colours given to Solid, so the tests can compare them directly. A failed creation leaves
  // renderer_ null, which each test asserts against before building an atlas.
  AtlasTest() {
    canvas_ = SDL_CreateRGBSurfaceWithFormat(0, 256, 256, 32, SDL_PIXELFORMAT_ARGB8888);
    renderer_ = SDL_CreateSoftwareRenderer(canvas_);
  }
  // The renderer draws into the surface, so it goes first. An atlas local to a test body is
  // destroyed before this runs, while the renderer still exists.
  ~AtlasTest() override {
    SDL_DestroyRenderer(renderer_);
    SDL_FreeSurface(canvas_);
  }
  std::uint32_t At(int x, int y) const {
    // The pitch counts bytes per row, so a quarter of it is the row's length in pixels: with a
    // pitch of 1024, At(3, 5) reads word 5 * 256 + 3 = 1283. Rows count down from the top.
    return static_cast<const std::uint32_t*>(canvas_->pixels)[y * canvas_->pitch / 4 + x];
  }
  void Clear() {
    // Black is none of the test colours, so a pixel that the next draw misses cannot pass for a
    // painted one.
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
  }
  void Draw(const AtlasPiece& p, SDL_Rect dst) {
    const SDL_Rect src{p.x, p.y, p.w, p.h};
    SDL_RenderCopy(renderer_, p.texture, &src, &dst);
    // SDL may queue draw commands; the flush carries them out before At reads the surface's
    // memory.
    SDL_RenderFlush(renderer_);
  }

  SDL_Surface* canvas_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
};

std::vector<std::uint32_t> Solid(int w, int h, std::uint32_t argb) {
  return std::vector<std::uint32_t>(static_cast<std::size_t>(w) * h, argb);
}

TEST_F(AtlasTest, EachPictureShowsOnlyItsOwnPixelsDrawnAtAnySize) {
  ASSERT_NE(renderer_, nullptr);
  TextureAtlas atlas(renderer_, 64, 4);
  struct Case {
    int w, h;
    std::uint32_t colour;
  };
  // Heights that share shelves and heights that open new ones, side by side in one page.
  const std::vector<Case> cases = {{10, 10, 0xFFFF0000u}, {20, 9, 0xFF00FF00u},
                                   {7, 30, 0xFF0000FFu},  {1, 1, 0xFFFFFFFFu},
                                   {62, 5, 0xFFFFFF00u},  {30, 20, 0xFF00FFFFu}};
  std::vector<AtlasPiece> pieces;
  for (const Case& c : cases) {
    const std::vector<std::uint32_t> pixels = Solid(c.w, c.h, c.colour);
    std::optional<AtlasPiece> p = atlas.Add(pixels.data(), c.w, c.h, c.w * 4);
    ASSERT_TRUE(p.has_value()) << c.w << " x " << c.h;
    EXPECT_EQ(p->w, c.w);
    EXPECT_EQ(p->h, c.h);
    pieces.push_back(*p);
  }
  for (std::size_t i = 0; i < pieces.size(); ++i) {
    for (std::size_t j = i + 1; j < pieces.size(); ++j) {
      // For example, a piece at x = 1 that is 10 wide needs its right-hand neighbour at x = 13 or
      // beyond, unless the two are apart vertically.
      const AtlasPiece &a = pieces[i], &b = pieces[j];
      // Apart by at least the two frames of one pixel when on the same page.
      const bool apart = a.texture != b.texture || a.x + a.w + 2 <= b.x || b.x + b.w + 2 <= a.x ||
                         a.y + a.h + 2 <= b.y || b.y + b.h + 2 <= a.y;
      EXPECT_TRUE(apart) << "pieces " << i << " and " << j << " overlap";
    }
  }
  for (SDL_ScaleMode mode : {SDL_ScaleModeNearest, SDL_ScaleModeLinear}) {
    for (std::size_t i = 0; i < pieces.size(); ++i) {
      SDL_SetTextureScaleMode(pieces[i].texture, mode);
      // The first target enlarges every piece, the second shrinks all but the 1 x 1 one. Filtering
      // may blend in pixels beside a piece; as each picture is one solid colour, exact equality
      // holds only if those carry the same colour.
      for (const SDL_Rect& dst : {SDL_Rect{0, 0, 128, 96}, SDL_Rect{3, 5, 2, 3}}) {
        Clear();
        Draw(pieces[i], dst);
        for (int y = dst.y; y < dst.y + dst.h; ++y)
          for (int x = dst.x; x < dst.x + dst.w; ++x)
            ASSERT_EQ(At(x, y), cases[i].colour)
                << "piece " << i << " drawn " << dst.w << " x " << dst.h << " at " << x << "," << y
                << (mode == SDL_ScaleModeLinear ? " (filtered)" : "");
      }
    }
  }
}

TEST_F(AtlasTest, WhatDoesNotFitIsRefusedAndAClearedAtlasTakesPicturesAgain) {
  ASSERT_NE(renderer_, nullptr);
  TextureAtlas atlas(renderer_, 32, 2);
  EXPECT_EQ(atlas.largestSide(), 30) << "a page less the frame on both sides";
  const std::vector<std::uint32_t> big = Solid(31, 4, 0xFFFF0000u);
  EXPECT_FALSE(atlas.Add(big.data(), 31, 4, 31 * 4).has_value()) << "wider than a page";
  EXPECT_FALSE(atlas.Add(big.data(), 0, 4, 31 * 4).has_value()) << "empty";
  // With its frame a 30 x 30 tile takes 32 x 32, a whole page, so two tiles use up the limit of
  // two pages.
  const std::vector<std::uint32_t> tile = Solid(30, 30, 0xFF00FF00u);
  std::optional<AtlasPiece> first = atlas.Add(tile.data(), 30, 30, 30 * 4);
  std::optional<AtlasPiece> second = atlas.Add(tile.data(), 30, 30, 30 * 4);
  ASSERT_TRUE(first && second);
  EXPECT_NE(first->texture, second->texture) << "a full page opens another";
  EXPECT_FALSE(atlas.Add(tile.data(), 30, 30, 30 * 4).has_value()) << "every page is full";
  EXPECT_EQ(atlas.pages(), 2u);
  atlas.Clear();
  std::optional<AtlasPiece> again = atlas.Add(tile.data(), 30, 30, 30 * 4);
  ASSERT_TRUE(again.has_value());
  EXPECT_EQ(again->texture, first->texture) << "the first page is used again";
  EXPECT_EQ(atlas.pages(), 2u) << "no page is made anew";
}

}  // namespace
