// The README's "Operating the server" section, followed as written: every sh block of it runs in
// order, in a throw-away root where apt-get, systemctl, runuser and journalctl are the stand-ins
// of tests/packaging/standins. Between the blocks the test does what the operator does (edit the
// settings, let players in) and checks what the section promises: the service runs, the books
// are watched, the log is JSON, a restore brings back the backup, an upgrade keeps the settings.

#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "support/LocalServer.h"
#include "support/TempDir.h"

namespace fs = std::filesystem;

namespace {

std::string Read(const fs::path& path) {
  std::ifstream in(path);
  return std::string((std::istreambuf_iterator<char>(in)), {});
}

// Runs a command with bash -euo pipefail; its standard output and error, and its exit code.
std::string Bash(const std::string& script, int* status) {
  const std::string quoted = std::regex_replace(script, std::regex("'"), "'\\''");
  std::string out;
  FILE* p = popen(("bash -euo pipefail -c '" + quoted + "' 2>&1").c_str(), "r");
  if (!p) return out;
  std::array<char, 4096> buf;
  for (size_t n; (n = fread(buf.data(), 1, buf.size(), p)) > 0;) out.append(buf.data(), n);
  const int rc = pclose(p);
  *status = WIFEXITED(rc) ? WEXITSTATUS(rc) : -1;
  return out;
}

// The sh blocks of the README section that starts at this heading, in order.
std::vector<std::string> ShBlocks(const std::string& heading) {
  const std::string readme = Read(fs::path(CORVEX_SOURCE_DIR) / "README.md");
  const size_t begin = readme.find("\n" + heading + "\n");
  if (begin == std::string::npos) return {};
  const size_t end = readme.find("\n## ", begin + heading.size() + 1);
  const std::string section = readme.substr(begin, end - begin);
  std::vector<std::string> blocks;
  for (size_t at = 0; (at = section.find("\n```sh\n", at)) != std::string::npos;) {
    at += 7;
    const size_t close = section.find("\n```", at);
    blocks.push_back(section.substr(at, close - at));
    at = close;
  }
  return blocks;
}

int FreePort() {
  const int fd = socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in addr{};
  addr.sin_family = AF_INET;
  addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
  socklen_t len = sizeof addr;
  getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len);
  close(fd);
  return ntohs(addr.sin_port);
}

class OperatingGuide : public testing::Test {
 protected:
  void SetUp() override {
    if (fs::weakly_canonical(CORVEX_BUILD_DIR) !=
        fs::weakly_canonical(fs::path(CORVEX_SOURCE_DIR) / "build"))
      GTEST_SKIP() << "the guide's scripts/package builds from build/, and this is another tree";
    fs::create_directories(root());
    fs::create_directories(state());
    port_ = FreePort();
  }
  void TearDown() override {
    int status = 0;
    if (!IsSkipped()) Run("systemctl stop corvex-server", &status);
  }

  fs::path root() const { return dir_.path() / "root"; }
  fs::path state() const { return dir_.path() / "state"; }
  fs::path settings() const { return root() / "etc/corvex/server.toml"; }

  // The guide's words with its paths and port moved into the throw-away root.
  std::string Moved(std::string words) const {
    for (const char* path : {"/var/lib/corvex", "/etc/corvex"})
      words = std::regex_replace(words, std::regex(path), root().string() + path);
    return std::regex_replace(words, std::regex("127\\.0\\.0\\.1:8470"),
                              "127.0.0.1:" + std::to_string(port_));
  }

  std::string Run(const std::string& words, int* status, const fs::path& cwd = CORVEX_SOURCE_DIR) {
    const std::string standins = fs::path(CORVEX_SOURCE_DIR) / "tests/packaging/standins";
    return Bash("export CORVEX_ROOT='" + root().string() + "' CORVEX_STATE='" + state().string() +
                    "' PATH='" + standins + ":" + (root() / "usr/bin").string() + ":" +
                    (root() / "usr/games").string() + ":'\"$PATH\"\ncd '" + cwd.string() + "'\n" +
                    Moved(words),
                status);
  }

  // The operator's edit of the settings: the database in the root, the port a free one.
  void Configure() {
    std::string text = Read(settings());
    ASSERT_NE(text.find("server_listen = \"127.0.0.1:8470\""), std::string::npos) << text;
    std::ofstream(settings()) << Moved(text) << testing_support::LocalServer::kFastHashing;
  }

  // An admin command on the service's database, as the operator would run it.
  std::string Admin(const std::string& words) {
    int status = 0;
    const std::string out =
        Run("corvex-server admin --db /var/lib/corvex/corvex.db " + words, &status);
    EXPECT_EQ(status, 0) << words << "\n" << out;
    return out;
  }

  bool Register(const std::string& username) {
    return testing_support::RegisterAccount(
        {"http://127.0.0.1:" + std::to_string(port_), "CRVX", "devkey0123456789devkey0123456789",
         "devsecret0123456"},
        username, "operating-guide-pass");
  }

  std::string Gold(const std::string& username) {
    std::smatch m;
    const std::string shown = Admin("show " + username);
    return std::regex_search(shown, m, std::regex("\"gold\":(-?\\d+)")) ? m[1].str() : shown;
  }

  testing_support::TempDir dir_;
  int port_ = 0;
};

TEST_F(OperatingGuide, EveryBlockRunsAsWrittenAndKeepsItsPromise) {
  const fs::path packages = fs::path(CORVEX_SOURCE_DIR) / "build/packages";
  std::string firstPid;
  // What the test does after each block, found by the block's first words; a block the test does
  // not know fails it, so the guide and this test change together.
  struct Step {
    const char* opens;
    fs::path cwd;
    std::function<void(const std::string& out)> then;
  };
  const std::vector<Step> steps = {
      {"scripts/package", CORVEX_SOURCE_DIR,
       [&](const std::string&) {
         EXPECT_TRUE(fs::exists(root() / "usr/bin/corvex-server"));
         EXPECT_TRUE(fs::exists(root() / "usr/games/corvex"));
         EXPECT_EQ(fs::status(root() / "var/lib/corvex").permissions() & fs::perms::all,
                   fs::perms::owner_all);
         Configure();
       }},
      {"systemctl enable --now", CORVEX_SOURCE_DIR,
       [&](const std::string& out) {
         EXPECT_NE(out.find("Active: active (running)"), std::string::npos) << out;
         firstPid = Read(state() / "pid");
         ASSERT_TRUE(Register("keeper"));
         Admin("grant keeper 100 0");
       }},
      {"curl -s", CORVEX_SOURCE_DIR,
       [&](const std::string& out) {
         EXPECT_NE(out.find("corvex_books_gold_in_circulation 100"), std::string::npos) << out;
       }},
      {"journalctl", CORVEX_SOURCE_DIR,
       [&](const std::string& out) { EXPECT_NE(out.find("\"level\""), std::string::npos) << out; }},
      {"runuser -u corvex -- corvex-server admin --db /var/lib/corvex/corvex.db backup",
       CORVEX_SOURCE_DIR,
       [&](const std::string&) {
         // After the backup the service goes on: a grant and a new player it will not keep.
         Admin("grant keeper 50 0");
         ASSERT_TRUE(Register("latecomer"));
         EXPECT_EQ(Gold("keeper"), "150");
       }},
      {"systemctl stop", CORVEX_SOURCE_DIR,
       [&](const std::string&) {
         EXPECT_EQ(Gold("keeper"), "100");
         int status = 0;
         const std::string out =
             Run("corvex-server admin --db /var/lib/corvex/corvex.db show latecomer", &status);
         EXPECT_NE(status, 0) << out;
         // The operator's own change to the settings, which the upgrade must keep.
         std::ofstream(settings(), std::ios::app) << "# kept across upgrades\n";
         firstPid = Read(state() / "pid");
       }},
      {"apt-get install ./corvex-server_*.deb", packages,
       [&](const std::string&) {
         EXPECT_NE(Read(settings()).find("# kept across upgrades\n"), std::string::npos);
         EXPECT_NE(Read(state() / "pid"), firstPid) << "the upgrade restarts the service";
         EXPECT_EQ(Gold("keeper"), "100");
         int status = 0;
         EXPECT_EQ(Run("systemctl is-active corvex-server", &status), "active\n");
       }},
  };

  const std::vector<std::string> blocks = ShBlocks("## Operating the server");
  ASSERT_EQ(blocks.size(), steps.size()) << "the guide's sh blocks and this test's steps differ";
  for (size_t i = 0; i < blocks.size(); ++i) {
    SCOPED_TRACE(blocks[i]);
    ASSERT_EQ(blocks[i].rfind(steps[i].opens, 0), 0u) << "block " << i << " opens differently";
    int status = 0;
    const std::string out = Run(blocks[i], &status, steps[i].cwd);
    ASSERT_EQ(status, 0) << out;
    steps[i].then(out);
    if (HasFatalFailure()) return;
  }
}

}  // namespace
