#pragma once
// Many small pictures in a few large textures, so that draws of different pictures share one
// texture and the renderer can send them in one batch. Pictures are placed on shelves (rows of
// one height) of square pages; each keeps a one-pixel frame of its own edge pixels around it, so
// that filtered drawing at its edges shows the picture's edge, not its neighbour's.

#include <cstdint>
#include <optional>
#include <vector>

struct SDL_Renderer;
struct SDL_Texture;

namespace shell {

/// Where a picture lies: a texture and the rectangle of the picture's own pixels in it.
struct AtlasPiece {
  SDL_Texture* texture = nullptr;
  int x = 0, y = 0, w = 0, h = 0;
};

class TextureAtlas {
 public:
  /// Pages are `pageSide` pixels square (less where the renderer allows less), at most
  /// `maxPages` of them, sampled with filtering (`filtered`) or from the nearest pixel; the
  /// renderer must outlive the atlas.
  TextureAtlas(SDL_Renderer* renderer, int pageSide, int maxPages, bool filtered = true);
  ~TextureAtlas();
  TextureAtlas(const TextureAtlas&) = delete;
  TextureAtlas& operator=(const TextureAtlas&) = delete;

  /// Copies w x h ARGB8888 pixels (rows `pitch` bytes apart) into the atlas and answers where
  /// they went; none when the picture is larger than a page or every page is full.
  std::optional<AtlasPiece> Add(const std::uint32_t* argb, int w, int h, int pitch);
  /// Forgets every placed picture (their pixels may be overwritten from now on); the pages stay.
  void Clear();
  /// The largest picture side that can ever be placed.
  int largestSide() const { return side_ - 2 * kFrame; }
  /// How many pages have been made.
  std::size_t pages() const { return pages_.size(); }

 private:
  static constexpr int kFrame = 1;
  struct Shelf {
    int y = 0, height = 0, used = 0;
  };
  struct Page {
    SDL_Texture* texture = nullptr;
    std::vector<Shelf> shelves;
    int top = 0;  // height taken by shelves
  };
  /// A free spot of w x h (frame included) on a page, or false.
  bool Place(Page& page, int w, int h, int& x, int& y);

  SDL_Renderer* renderer_;
  int side_;
  int maxPages_;
  bool filtered_;
  std::vector<Page> pages_;
};

}  // namespace shell
