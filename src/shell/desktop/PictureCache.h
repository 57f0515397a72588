#pragma once
// Pictures by resource path ("Balls/3" is assets/Balls/3.png), loaded once and kept as textures.

#include <map>
#include <string>

struct SDL_Renderer;
struct SDL_Texture;

namespace shell {

class PictureCache {
 public:
  /// Loads from assetsDir with this renderer, which must outlive the cache.
  PictureCache(SDL_Renderer* renderer, std::string assetsDir);
  ~PictureCache();
  PictureCache(const PictureCache&) = delete;
  PictureCache& operator=(const PictureCache&) = delete;

  /// The picture at a resource path; "" gives a plain white texture (tinted by the caller). A
  /// picture that cannot be loaded gives a magenta and black checkerboard and logs one warning
  /// naming the path, the first time only.
  SDL_Texture* Get(const std::string& path);
  /// Whether the picture at a resource path (loaded if need be) has no transparent pixel; the
  /// plain white texture and the checkerboard have none.
  bool Opaque(const std::string& path);
  /// The checkerboard drawn for missing pictures.
  SDL_Texture* placeholder() { return placeholder_; }

 private:
  struct Loaded {
    SDL_Texture* texture = nullptr;  // the placeholder for a missing picture
    bool opaque = true;
  };
  const Loaded& Find(const std::string& path);
  Loaded Load(const std::string& path);

  SDL_Renderer* renderer_;
  std::string dir_;
  std::map<std::string, Loaded> loaded_;
  SDL_Texture* placeholder_ = nullptr;
  SDL_Texture* white_ = nullptr;
};

}  // namespace shell
