/*
 * Loads pictures by resource path on first use and keeps them as textures until the cache is
 * destroyed. Get and Opaque share one entry per path, made by Load, which reads the file, places
 * its pixels in the atlas or in a texture of their own, and scans their alpha. Alone keeps a
 * second set of whole textures for callers that cannot draw from an atlas piece. Failures end in a
 * checkered placeholder, so drawing can go on.
 */
#include "shell/desktop/PictureCache.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstdint>
#include <vector>

#include "engine/Log.h"
#include "shell/desktop/AssetFiles.h"

namespace shell {
namespace {

constexpr int kPageSide = 2048;
constexpr int kPages = 4;

// The pitch is the byte length of a row, and the caller takes ownership of the texture.
SDL_Texture* FromPixels(SDL_Renderer* r, const std::uint32_t* argb, int w, int h, int pitch) {
  SDL_Texture* t = SDL_CreateTexture(r, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, w, h);
  if (!t) return nullptr;
  SDL_UpdateTexture(t, nullptr, argb, pitch);
  SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
  SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
  return t;
}

}  // namespace

PictureCache::PictureCache(SDL_Renderer* renderer, std::string assetsDir)
    : renderer_(renderer), dir_(std::move(assetsDir)), atlas_(renderer, kPageSide, kPages) {
  constexpr int kSide = 16, kSquare = 4;
  std::vector<std::uint32_t> checker(kSide * kSide);
  // Squares alternate by the parity of their column plus row: pixel (5, 0) gives 1 + 0, black, and
  // (5, 5) gives 1 + 1, magenta.
  for (int y = 0; y < kSide; ++y)
    for (int x = 0; x < kSide; ++x)
      checker[y * kSide + x] = ((x / kSquare + y / kSquare) % 2) ? 0xFF000000u : 0xFFFF00FFu;
  // Its own texture: the squares stay sharp however large it is drawn.
  SDL_Texture* board = FromPixels(renderer_, checker.data(), kSide, kSide, kSide * 4);
  SDL_SetTextureScaleMode(board, SDL_ScaleModeNearest);
  own_.push_back(board);
  placeholder_ = {board, 0, 0, kSide, kSide};
  const std::uint32_t white = 0xFFFFFFFFu;
  white_ = Place(&white, 1, 1, 4);
}

PictureCache::~PictureCache() {
  // Only textures made outside the atlas are listed here, the placeholder among them.
  for (SDL_Texture* t : own_) SDL_DestroyTexture(t);
}

AtlasPiece PictureCache::Get(const std::string& path) {
  return path.empty() ? white_ : Find(path).piece;
}

bool PictureCache::Opaque(const std::string& path) {
  return path.empty() || Find(path).opaque;
}

// A failed load is stored as well, so a missing file is neither read nor warned about again on
// later frames.
const PictureCache::Loaded& PictureCache::Find(const std::string& path) {
  auto it = loaded_.find(path);
  if (it == loaded_.end()) it = loaded_.emplace(path, Load(path)).first;
  return it->second;
}

// Falls back to a separate texture when the atlas does not take the picture; an empty piece means
// that failed too, which Load replaces with the placeholder.
AtlasPiece PictureCache::Place(const std::uint32_t* argb, int w, int h, int pitch) {
  if (std::optional<AtlasPiece> piece = atlas_.Add(argb, w, h, pitch)) return *piece;
  SDL_Texture* t = FromPixels(renderer_, argb, w, h, pitch);
  if (!t) return {};
  own_.push_back(t);
  return {t, 0, 0, w, h};
}

SDL_Surface* PictureCache::Read(const std::string& path) {
  const std::string file = AssetFiles::File(dir_, path, ".png");
  SDL_Surface* loaded = file.empty() ? nullptr : IMG_Load(file.c_str());
  // One fixed format puts alpha in the top byte of every 32-bit pixel, as the scan in Load
  // expects.
  SDL_Surface* s = loaded ? SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0) : nullptr;
  SDL_FreeSurface(loaded);
  if (s && s->w > 0 && s->h > 0) return s;
  SDL_FreeSurface(s);
  engine::Debug::LogWarning("Picture not found: " + path +
                            (file.empty() ? " (outside the assets folder)" : " (no " + file + ")"));
  return nullptr;
}

PictureCache::Loaded PictureCache::Load(const std::string& path) {
  SDL_Surface* s = Read(path);
  if (!s) return {placeholder_, true};
  const AtlasPiece piece =
      Place(static_cast<const std::uint32_t*>(s->pixels), s->w, s->h, s->pitch);
  bool opaque = true;
  // Rows are stepped by pitch, as they may be padded; the scan stops at the first pixel whose
  // alpha is below 255.
  for (int y = 0; y < s->h && opaque; ++y) {
    const auto* row =
        reinterpret_cast<const std::uint32_t*>(static_cast<const Uint8*>(s->pixels) + y * s->pitch);
    for (int x = 0; x < s->w && opaque; ++x) opaque = (row[x] >> 24) == 0xFF;
  }
  SDL_FreeSurface(s);
  return piece.texture ? Loaded{piece, opaque} : Loaded{placeholder_, true};
}

SDL_Texture* PictureCache::Alone(const std::string& path) {
  if (auto it = alone_.find(path); it != alone_.end()) return it->second;
  SDL_Texture* t = placeholder_.texture;
  // Read only when Get found it, so that a missing picture is still named once.
  if (Find(path).piece.texture != placeholder_.texture)
    if (SDL_Surface* s = Read(path)) {
      if (SDL_Texture* own = FromPixels(renderer_, static_cast<const std::uint32_t*>(s->pixels),
                                        s->w, s->h, s->pitch)) {
        own_.push_back(own);
        t = own;
      }
      SDL_FreeSurface(s);
    }
  // The placeholder is remembered too, so a failed path is not tried again.
  return alone_[path] = t;
}

}  // namespace shell
