// The README's block of example runs, run as written: from a folder laid out like the
// repository (this build as build/), with the local server and stand-in shop the app starts on
// their default ports, inside a network namespace of its own so nothing else on the machine
// answers there.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

#include "support/AppProcess.h"
#include "support/TempDir.h"

namespace fs = std::filesystem;

namespace {

// The first ```sh block after the "### Examples" heading of the README.
std::string ExamplesBlock() {
  std::ifstream in(std::string(CORVEX_SOURCE_DIR) + "/README.md");
  std::stringstream text;
  text << in.rdbuf();
  const std::string readme = text.str();
  const std::size_t heading = readme.find("\n### Examples\n");
  if (heading == std::string::npos) return {};
  const std::size_t open = readme.find("\n```sh\n", heading);
  if (open == std::string::npos) return {};
  const std::size_t from = open + 7;
  return readme.substr(from, readme.find("\n```", from) - from + 1);
}

}  // namespace

TEST(Examples, EveryExampleRunsAsTheReadmeShows) {
  const std::string block = ExamplesBlock();
  ASSERT_FALSE(block.empty()) << "README.md has no sh block under ### Examples";
  int runs = 0;
  for (std::size_t at = 0; (at = block.find("--script examples/", at)) != std::string::npos; ++at)
    ++runs;
  for (const auto& entry : fs::directory_iterator(fs::path(CORVEX_SOURCE_DIR) / "examples"))
    if (entry.path().extension() == ".cvx") {
      EXPECT_NE(block.find("--script examples/" + entry.path().filename().string()),
                std::string::npos)
          << entry.path().filename() << " is not run by the README's examples block";
    }

  testing_support::TempDir work;
  const fs::path build = fs::path(CORVEX_APP_BIN).parent_path().parent_path();
  fs::create_directory_symlink(build, work.File("build"));
  for (const char* folder : {"examples", "scripts"})
    fs::create_directory_symlink(fs::path(CORVEX_SOURCE_DIR) / folder, work.File(folder));

  // A user and network namespace of its own: the default ports 8470 and 8471 are free there.
  const std::string script =
      "set -euo pipefail\nip link set lo up\ncd '" + work.path().string() + "'\n" + block;
  auto run = testing_support::RunProgram({"unshare", "-rn", "bash", "-c", script}, 600);
  EXPECT_EQ(run.exitCode, 0) << run.output;
  int passed = 0;
  for (std::size_t at = 0; (at = run.output.find(" steps passed\n", at)) != std::string::npos; ++at)
    ++passed;
  EXPECT_EQ(passed, runs) << run.output;
}
