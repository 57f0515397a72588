// The README's block of example runs, run as written: from a folder laid out like the
// repository (this build as build/), with the local server and stand-in shop the app starts, so
// that nothing else on the machine answers them. Twice: on the default ports inside a network
// namespace of its own (where the machine lets one be made: a user namespace, or as root a bare
// network namespace; containers and chroots often refuse both), and on free ports that every
// address setting of the example settings files is moved to, through the environment.

#include <gtest/gtest.h>
#include <unistd.h>

#include <cctype>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>

#include "support/AppProcess.h"
#include "support/Balancer.h"
#include "support/TempDir.h"

namespace fs = std::filesystem;

namespace {

std::string ReadFile(const fs::path& path) {
  std::ifstream in(path);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// The first ```sh block after the "### Examples" heading of the README.
std::string ExamplesBlock() {
  const std::string readme = ReadFile(fs::path(CORVEX_SOURCE_DIR) / "README.md");
  const std::size_t heading = readme.find("\n### Examples\n");
  if (heading == std::string::npos) return {};
  const std::size_t open = readme.find("\n```sh\n", heading);
  if (open == std::string::npos) return {};
  const std::size_t from = open + 7;
  return readme.substr(from, readme.find("\n```", from) - from + 1);
}

// The network namespace this machine lets the examples run in, as the command that makes it; none
// when both kinds are refused.
std::vector<std::string> Namespace() {
  std::vector<std::vector<std::string>> kinds = {{"unshare", "-rn"}};
  if (::geteuid() == 0) kinds.push_back({"unshare", "-n"});
  for (const auto& kind : kinds) {
    std::vector<std::string> probe = kind;
    probe.push_back("true");
    if (testing_support::RunProgram(probe, 30).exitCode == 0) return kind;
  }
  return {};
}

// "export CORVEX_KEY='value'" for every setting of the example settings files whose default is
// an address on the ports 8470 (the server) or 8471 (the stand-in shop), moved to free ports.
std::string FreePortSettings() {
  const std::string server = std::to_string(testing_support::FreeLoopbackPort());
  const std::string shop = std::to_string(testing_support::FreeLoopbackPort());
  static const std::regex line(R"(^(\w+) = "([^"]*127\.0\.0\.1:847[01][^"]*)\"$)");
  std::string exports;
  for (const char* file : {"corvex.example.toml", "corvex-server.example.toml"}) {
    std::istringstream text(ReadFile(fs::path(CORVEX_SOURCE_DIR) / "config" / file));
    for (std::string l; std::getline(text, l);) {
      std::smatch m;
      if (!std::regex_match(l, m, line)) continue;
      std::string name = "CORVEX_" + m[1].str();
      for (char& c : name) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
      std::string value =
          std::regex_replace(m[2].str(), std::regex("127\\.0\\.0\\.1:8470"), "127.0.0.1:" + server);
      value = std::regex_replace(value, std::regex("127\\.0\\.0\\.1:8471"), "127.0.0.1:" + shop);
      exports += "export " + name + "='" + value + "'\n";
    }
  }
  return exports;
}

enum class Ports { DefaultInNamespace, Free };

class Examples : public testing::TestWithParam<Ports> {};

}  // namespace

TEST_P(Examples, EveryExampleRunsAsTheReadmeShows) {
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

  std::vector<std::string> command;
  std::string setUp = "set -euo pipefail\n";
  if (GetParam() == Ports::DefaultInNamespace) {
    command = Namespace();
    if (command.empty())
      GTEST_SKIP() << "this machine refuses network namespaces (unshare -rn, and unshare -n as "
                      "root): the run on free ports covers the block";
    setUp += "ip link set lo up\n";
  } else {
    setUp += FreePortSettings();
  }

  testing_support::TempDir work;
  const fs::path build = fs::path(CORVEX_APP_BIN).parent_path().parent_path();
  fs::create_directory_symlink(build, work.File("build"));
  for (const char* folder : {"examples", "scripts"})
    fs::create_directory_symlink(fs::path(CORVEX_SOURCE_DIR) / folder, work.File(folder));
  // The block's mktemp folders land here, to be counted afterwards.
  fs::create_directory(work.File("tmp"));
  setUp += "export TMPDIR='" + work.File("tmp") + "'\ncd '" + work.path().string() + "'\n";

  for (const std::string word : {"bash", "-c"}) command.push_back(word);
  command.push_back(setUp + block);
  auto run = testing_support::RunProgram(command, 600);
  EXPECT_EQ(run.exitCode, 0) << run.output;
  int passed = 0;
  for (std::size_t at = 0; (at = run.output.find(" steps passed\n", at)) != std::string::npos; ++at)
    ++passed;
  EXPECT_EQ(passed, runs) << run.output;
  EXPECT_TRUE(fs::is_empty(work.File("tmp"))) << "the block leaves temporary folders behind";
}

INSTANTIATE_TEST_SUITE_P(Ports, Examples, testing::Values(Ports::DefaultInNamespace, Ports::Free),
                         [](const testing::TestParamInfo<Ports>& info) {
                           return info.param == Ports::Free ? "FreePorts" : "DefaultPorts";
                         });
