// The Debian packages as an operator installs them: what each holds, the service unit's
// hardening, and the server run from an unpacked package with the unit's own command line.

#include <gtest/gtest.h>
#include <httplib.h>

#include <array>
#include <cstdio>
#include <fstream>
#include <memory>
#include <regex>
#include <sstream>
#include <string>

#include "platform/net/ServerProcess.h"
#include "support/TempDir.h"

namespace {

// Runs a shell command; returns its standard output, and its exit status in *status.
std::string Shell(const std::string& command, int* status = nullptr) {
  std::string out;
  // The redirection is glued to the end of the command text, so error output lands in the result
  // too, and exact comparisons below fail on a stray warning. In a pipeline it covers only the
  // last command.
  FILE* p = popen((command + " 2>&1").c_str(), "r");
  if (!p) return out;
  std::array<char, 4096> buf;
  // Output is read to its end before pclose waits for the command; otherwise one that prints more
  // than the pipe holds would block.
  for (size_t n; (n = fread(buf.data(), 1, buf.size(), p)) > 0;) out.append(buf.data(), n);
  const int rc = pclose(p);
  // -1 marks a shell that did not exit normally, and can never equal the 0 that callers expect.
  if (status) *status = WIFEXITED(rc) ? WEXITSTATUS(rc) : -1;
  return out;
}

// A file that cannot be opened reads as an empty string, so a missing file shows up in the
// caller's own find or regex check.
std::string Read(const std::string& path) {
  std::ifstream in(path);
  return std::string((std::istreambuf_iterator<char>(in)), {});
}

// The packages are built once for the suite and shared through static members. The tests only read
// them, unpacking elsewhere if they need a file tree, so they can run in any order.
class Packages : public testing::Test {
 protected:
  static void SetUpTestSuite() {
    dir = new testing_support::TempDir();
    int status = 0;
    log = Shell("cpack -G DEB -B '" + dir->path().string() +
                    "' --config '" CORVEX_BUILD_DIR "/CPackConfig.cmake'",
                &status);
    // The outcome is only stored here; SetUp turns it into a failure of each test, with cpack's
    // output as the message.
    built = status == 0;
  }
  static void TearDownTestSuite() { delete dir; }
  // Version and architecture are fixed in the name: Deb("corvex") is corvex_1.0.0_amd64.deb. A new
  // version must be changed here and in the --version check below.
  static std::string Deb(const std::string& name) { return dir->File(name + "_1.0.0_amd64.deb"); }
  static std::string Files(const std::string& name) {
    // The sixth column of dpkg-deb's listing is the path, written with a leading "./", so the
    // result is one path per line.
    return Shell("dpkg-deb -c '" + Deb(name) + "' | awk '{print $6}'");
  }
  void SetUp() override { ASSERT_TRUE(built) << log; }

  static inline testing_support::TempDir* dir = nullptr;
  static inline std::string log;
  static inline bool built = false;
};

TEST_F(Packages, EachHoldsItsOwnFilesAndNoStandInShop) {
  struct Case {
    const char* package;
    std::vector<const char*> holds;
  };
  const Case cases[] = {
      {"corvex",
       {"./usr/games/corvex", "./usr/share/corvex/assets/Balls/0.png",
        "./usr/share/applications/corvex.desktop",
        "./usr/share/icons/hicolor/scalable/apps/corvex.svg", "./usr/share/doc/corvex/copyright",
        "./usr/share/man/man6/corvex.6.gz"}},
      {"corvex-server",
       {"./usr/bin/corvex-server", "./usr/lib/systemd/system/corvex-server.service",
        "./etc/corvex/server.toml", "./usr/share/doc/corvex-server/copyright",
        "./usr/share/man/man8/corvex-server.8.gz"}},
  };
  for (const Case& c : cases) {
    const std::string files = Files(c.package);
    // The added newline makes the match run to the end of a path: "./usr/games/corvex" is not
    // satisfied by a longer name that merely starts with it.
    for (const char* f : c.holds)
      EXPECT_NE(files.find(std::string(f) + "\n"), std::string::npos) << c.package << ": " << f;
    EXPECT_EQ(files.find("devshop"), std::string::npos) << c.package << ":\n" << files;
  }
  // A substring can prove only this direction, because the name "corvex-server" itself contains
  // "corvex".
  EXPECT_EQ(Files("corvex").find("corvex-server"), std::string::npos);
  // The settings file is the operator's: an upgrade keeps their changes.
  EXPECT_EQ(Shell("dpkg-deb -I '" + Deb("corvex-server") + "' conffiles"),
            "/etc/corvex/server.toml\n");
  // The desktop entry hands vantuapp:// links to the app.
  const std::string entry = Shell("dpkg-deb --fsys-tarfile '" + Deb("corvex") +
                                  "' | tar -xOf - ./usr/share/applications/corvex.desktop");
  EXPECT_NE(entry.find("MimeType=x-scheme-handler/vantuapp;"), std::string::npos) << entry;
  // %u is the desktop entry's field code for a single URL; without it the launcher would start the
  // app but drop the link.
  EXPECT_NE(entry.find("Exec=corvex %u"), std::string::npos) << entry;
}

TEST_F(Packages, TheServiceRunsAsItsOwnUserWithTheSystemLockedAway) {
  // The package's file tree is streamed as a tar archive and the one member is written to standard
  // output, so nothing is unpacked on disk.
  const std::string unit = Shell("dpkg-deb --fsys-tarfile '" + Deb("corvex-server") +
                                 "' | tar -xOf - ./usr/lib/systemd/system/corvex-server.service");
  // ProtectSystem=strict makes the file system read-only for the service, so the directory that
  // holds the database has to be opened again by ReadWritePaths. Each entry is matched up to its
  // newline, so a value with something appended fails.
  for (const char* line :
       {"User=corvex", "StateDirectory=corvex", "StateDirectoryMode=0700", "NoNewPrivileges=yes",
        "ProtectSystem=strict", "ProtectHome=yes", "PrivateTmp=yes",
        "ReadWritePaths=/var/lib/corvex",
        "ExecStart=/usr/bin/corvex-server --config /etc/corvex/server.toml", "KillSignal=SIGTERM"})
    EXPECT_NE(unit.find(std::string(line) + "\n"), std::string::npos) << line << "\n" << unit;
  const std::string postinst = Shell("dpkg-deb -I '" + Deb("corvex-server") + "' postinst");
  EXPECT_NE(postinst.find("adduser --system"), std::string::npos) << postinst;
  EXPECT_NE(postinst.find("chmod 0700 /var/lib/corvex"), std::string::npos) << postinst;
}

TEST_F(Packages, TheUnpackedServerAnswersItsVersionAndServesFromTheUnitsCommandLine) {
  testing_support::TempDir root;
  int status = 0;
  Shell("dpkg-deb -x '" + Deb("corvex-server") + "' '" + root.path().string() + "'", &status);
  ASSERT_EQ(status, 0);
  const std::string bin = root.File("usr/bin/corvex-server");
  EXPECT_EQ(Shell("'" + bin + "' --version", &status), "corvex-server 1.0.0\n");
  EXPECT_EQ(status, 0);

  // The unit's ExecStart, its paths moved into the unpacked root, on a free loopback port.
  const std::string unit = Read(root.File("usr/lib/systemd/system/corvex-server.service"));
  std::smatch m;
  // The pattern ends at the newline, so it matches only while --config is the last argument. An
  // option added to the unit fails here instead of being left out of the run below.
  ASSERT_TRUE(std::regex_search(unit, m, std::regex("ExecStart=(\\S+) --config (\\S+)\n")));
  EXPECT_EQ(m[1].str(), "/usr/bin/corvex-server");
  // substr(1) drops the leading slash, which turns /etc/corvex/server.toml into a path below the
  // unpacked root.
  std::string settings = Read(root.File(m[2].str().substr(1)));
  // A regex_replace that finds nothing changes nothing. Without this check, a reworded setting
  // could leave the server pointed at the machine's real /var/lib/corvex.
  ASSERT_NE(settings.find("server_db = \"/var/lib/corvex/corvex.db\""), std::string::npos);
  // Unpacking with dpkg-deb -x runs no maintainer scripts, so the data directory has to be made by
  // hand.
  std::filesystem::create_directories(root.path() / "var/lib/corvex");
  settings = std::regex_replace(settings, std::regex("/var/lib/corvex"),
                                root.path().string() + "/var/lib/corvex");
  // Port 0 lets the system pick a free port; the client below asks the server object for the real
  // one.
  settings = std::regex_replace(settings, std::regex("127\\.0\\.0\\.1:8470"), "127.0.0.1:0");
  std::ofstream(root.File("etc/corvex/server.toml")) << settings;
  // Declared after root, so even when an ASSERT leaves the test early it is destroyed before the
  // directory its binary and database live in.
  platform::ServerProcess server;
  ASSERT_TRUE(
      server.Start(root.File(m[1].str().substr(1)), {"--config", root.File(m[2].str().substr(1))}))
      << server.failure();
  httplib::Client http("127.0.0.1", server.port());
  auto health = http.Get("/v1/health");
  // The result is empty when no response came, so it has to be checked before it is dereferenced.
  ASSERT_TRUE(health);
  EXPECT_EQ(health->status, 200);
  EXPECT_TRUE(std::filesystem::exists(root.path() / "var/lib/corvex/corvex.db"));
  EXPECT_EQ(server.Stop(), 0);
}

TEST_F(Packages, LintianFindsNoErrors) {
  if (Shell("command -v lintian").empty()) GTEST_SKIP() << "lintian is not installed";
  int status = 0;
  // With --fail-on error only lintian's errors make the exit code nonzero; warnings alone let the
  // test pass.
  const std::string out = Shell(
      "lintian --fail-on error '" + Deb("corvex") + "' '" + Deb("corvex-server") + "'", &status);
  EXPECT_EQ(status, 0) << out;
  EXPECT_EQ(out.find("\nE: "), std::string::npos) << out;
}

}  // namespace
