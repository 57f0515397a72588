#pragma once
// Where the window finds its files: pictures and sounds by resource path, and its font.

#include <string>
#include <vector>

namespace shell {

class AssetFiles {
 public:
  /// The assets_dir setting, else the assets folder beside the app.
  static std::string Dir();
  /// The file of a resource path with this extension under dir ("Balls/3" and ".png" give
  /// dir/Balls/3.png); "" for a path that would leave dir (absolute, or with "..").
  static std::string File(const std::string& dir, const std::string& resource,
                          const char* extension);
  /// Font files in the order their letters are taken: ui_font, ui_font_rtl, then DejaVu Sans.
  static std::vector<std::string> Fonts();
};

}  // namespace shell
