#pragma once
// Pictures by resource path ("Balls/3" is assets/Balls/3.png), loaded once. Pictures up to a
// page's side share atlas pages (so that the frame's pictures draw from one texture and go out in
// one batch); larger ones get a texture of their own.

#include <map>
#include <memory>
#include <string>

#include "shell/desktop/TextureAtlas.h"

struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Surface;

namespace shell {

class PictureCache {
 public:
  /// Loads from assetsDir with this renderer, which must outlive the cache.
  PictureCache(SDL_Renderer* renderer, std::string assetsDir);
  ~PictureCache();
  PictureCache(const PictureCache&) = delete;
  PictureCache& operator=(const PictureCache&) = delete;

  /// The picture at a resource path; "" gives a plain white piece (tinted by the caller). A
  /// picture that cannot be loaded gives a magenta and black checkerboard and logs one warning
  /// naming the path, the first time only. The piece stays valid as long as the cache.
  AtlasPiece Get(const std::string& path);
  /// The picture at a resource path in a texture of its own (texture coordinates beyond its
  /// edges, as a mesh's may be, then meet the picture's edge); the checkerboard when it cannot be
  /// loaded.
  SDL_Texture* Alone(const std::string& path);
  /// Whether the picture at a resource path (loaded if need be) has no transparent pixel; the
  /// plain white piece and the checkerboard have none.
  bool Opaque(const std::string& path);
  /// The checkerboard drawn for missing pictures.
  AtlasPiece placeholder() const { return placeholder_; }

 private:
  struct Loaded {
    AtlasPiece piece;  // the placeholder for a missing picture
    bool opaque = true;
  };
  const Loaded& Find(const std::string& path);
  Loaded Load(const std::string& path);
  /// The picture's pixels as ARGB8888, or null (after a warning) when it cannot be read.
  SDL_Surface* Read(const std::string& path);
  /// The pixels in the atlas, or in a texture of their own when they do not fit.
  AtlasPiece Place(const std::uint32_t* argb, int w, int h, int pitch);

  SDL_Renderer* renderer_;
  std::string dir_;
  TextureAtlas atlas_;
  std::map<std::string, Loaded> loaded_;
  std::map<std::string, SDL_Texture*> alone_;
  std::vector<SDL_Texture*> own_;  // textures of pictures too large for the atlas
  AtlasPiece placeholder_;
  AtlasPiece white_;
};

}  // namespace shell
