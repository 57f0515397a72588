#include "shell/desktop/AssetFiles.h"

#include <filesystem>

#include "platform/Settings.h"

namespace shell {
namespace {

// Debian's fonts-dejavu-core: Latin, Persian and Arabic letters, presentation forms included.
constexpr const char* kDefaultFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

}  // namespace

std::string AssetFiles::Dir() {
  std::string configured = platform::AppSettings().Get("assets_dir");
  if (!configured.empty()) return configured;
  std::error_code ec;
  std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
  const std::filesystem::path bin = ec ? std::filesystem::current_path(ec) : exe.parent_path();
  // Beside the app in a build tree; under share/corvex when installed (/usr/bin/corvex).
  const std::filesystem::path installed = bin.parent_path() / "share" / "corvex" / "assets";
  if (!std::filesystem::is_directory(bin / "assets", ec) &&
      std::filesystem::is_directory(installed, ec))
    return installed.string();
  return (bin / "assets").string();
}

std::string AssetFiles::File(const std::string& dir, const std::string& resource,
                             const char* extension) {
  // Resource paths come from scene data; they stay inside the folder all the same.
  if (resource.empty() || resource[0] == '/' || resource.find("..") != std::string::npos) return {};
  return (std::filesystem::path(dir) / (resource + extension)).string();
}

std::vector<std::string> AssetFiles::Fonts() {
  std::vector<std::string> fonts;
  for (const char* name : {"ui_font", "ui_font_rtl"})
    if (std::string f = platform::AppSettings().Get(name); !f.empty()) fonts.push_back(f);
  fonts.push_back(kDefaultFont);
  return fonts;
}

}  // namespace shell
