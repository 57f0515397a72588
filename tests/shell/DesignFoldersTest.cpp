// DESIGN.md's picture of the folders is the tree: every folder it names holds sources, and every
// folder of src/ and server/ that holds sources is in it.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>

namespace fs = std::filesystem;

namespace {

// A line counts only if it starts in the first column with src or server, followed by lower-case
// folder names, a slash and a space: "src/shell/ the app" gives "src/shell".
std::set<std::string> PicturedFolders() {
  std::ifstream in(fs::path(CORVEX_SOURCE_DIR) / "DESIGN.md");
  std::set<std::string> folders;
  const std::regex line("^((src|server)(/[a-z]+)*)/ .*");
  std::smatch m;
  for (std::string text; std::getline(in, text);)
    if (std::regex_match(text, m, line)) folders.insert(m[1].str());
  return folders;
}

// Takes the parent folder of each .cpp or .h file, so a folder holding only other folders is left
// out. Paths are relative to the root with forward slashes, the form the picture uses.
std::set<std::string> SourceFolders() {
  std::set<std::string> folders;
  const fs::path root(CORVEX_SOURCE_DIR);
  for (const char* top : {"src", "server"})
    for (const auto& entry : fs::recursive_directory_iterator(root / top))
      if (entry.is_regular_file() &&
          (entry.path().extension() == ".cpp" || entry.path().extension() == ".h"))
        folders.insert(fs::relative(entry.path().parent_path(), root).generic_string());
  return folders;
}

TEST(DesignFolders, ThePictureIsTheTree) {
  const std::set<std::string> pictured = PicturedFolders();
  const std::set<std::string> tree = SourceFolders();
  // Stops here with one clear message instead of a failure for every folder in the tree.
  ASSERT_FALSE(pictured.empty()) << "DESIGN.md has no folder picture";
  for (const std::string& folder : tree)
    EXPECT_TRUE(pictured.count(folder)) << folder << " holds sources but is not in DESIGN.md";
  for (const std::string& folder : pictured)
    EXPECT_TRUE(tree.count(folder)) << folder << " is in DESIGN.md but holds no sources";
}

}  // namespace
