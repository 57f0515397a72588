/*
 * Starts the real server program through the app's embedded server, on loopback ports and
 * temporary data folders, and checks when it is started, when it is left alone and what is
 * reported. Each test fills the settings with a program and a service address, passes them with
 * the data folder to StartIfNeeded, then reads started(), problem() or inUse(). A true result
 * means the app can go on, not that a server was started. The running server belongs to the object
 * that started it and ends with it, so the objects' lifetimes matter in these tests.
 */
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <httplib.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "engine/Log.h"
#include "engine/Runtime.h"
#include "shell/EmbeddedServer.h"
#include "support/TempDir.h"

namespace {

// A port that was free a moment ago.
int FreePort() {
  int fd = ::socket(AF_INET, SOCK_STREAM, 0);
  // The port stays zero, which lets the system pick a free one at bind; getsockname then reads
  // back which it was.
  sockaddr_in sa{};
  sa.sin_family = AF_INET;
  sa.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  ::bind(fd, reinterpret_cast<sockaddr*>(&sa), sizeof sa);
  socklen_t len = sizeof sa;
  ::getsockname(fd, reinterpret_cast<sockaddr*>(&sa), &len);
  ::close(fd);
  return ntohs(sa.sin_port);
}

// Tells whether something accepts a TCP connection on this loopback port, whoever started it.
bool Listens(int port) {
  int fd = ::socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in sa{};
  sa.sin_family = AF_INET;
  sa.sin_port = htons(static_cast<uint16_t>(port));
  sa.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  bool ok = ::connect(fd, reinterpret_cast<sockaddr*>(&sa), sizeof sa) == 0;
  ::close(fd);
  return ok;
}

}  // namespace

TEST(EmbeddedServer, StartsOnTheDataFolderOnlyWhenNothingListensLocally) {
  engine::Runtime rt;
  testing_support::TempDir data;
  platform::Settings settings;
  settings.Set("server_bin", CORVEX_SERVER_BIN);
  const int port = FreePort();
  settings.Set("service_url", "http://127.0.0.1:" + std::to_string(port));
  {
    // The enclosing block ends this object's life, so that the check after it can see the port
    // closed.
    shell::EmbeddedServer first;
    ASSERT_TRUE(first.StartIfNeeded(settings, data.path().string()));
    EXPECT_TRUE(first.started());
    EXPECT_TRUE(Listens(port));
    EXPECT_TRUE(std::filesystem::exists(data.File("corvex.db")));

    shell::EmbeddedServer second;  // one already answers: nothing more is started
    EXPECT_TRUE(second.StartIfNeeded(settings, data.path().string()));
    EXPECT_FALSE(second.started());
  }
  EXPECT_FALSE(Listens(port));  // stopped with the app

  // The first address is on another machine, the second on this one but https; neither is a case
  // for starting a server, and neither counts as a failure.
  for (const char* url : {"http://192.0.2.1:8470", "https://127.0.0.1:8470"}) {
    settings.Set("service_url", url);
    shell::EmbeddedServer remote;
    EXPECT_TRUE(remote.StartIfNeeded(settings, data.path().string()));
    EXPECT_FALSE(remote.started()) << url;
  }
  // The port is free again by now, so embedded_server = false is the only thing that keeps a
  // server from being started.
  settings.Set("service_url", "http://127.0.0.1:" + std::to_string(port));
  settings.Set("embedded_server", "false");
  shell::EmbeddedServer off;
  EXPECT_TRUE(off.StartIfNeeded(settings, data.path().string()));
  EXPECT_FALSE(off.started());
}

// The program's path lies in a fresh folder and does not exist. The start must return false, and
// the message must name the program, the settings file and both settings a user could change.
TEST(EmbeddedServer, AServerThatCannotStartLeavesTheReasonAndTheSettingsToChange) {
  engine::Runtime rt;
  testing_support::TempDir data;
  platform::Settings settings;
  settings.Set("server_bin", data.File("no-such-server"));
  settings.Set("service_url", "http://127.0.0.1:" + std::to_string(FreePort()));
  shell::EmbeddedServer server;
  EXPECT_FALSE(server.StartIfNeeded(settings, data.path().string()));
  EXPECT_FALSE(server.started());
  for (const std::string& part :
       {data.File("no-such-server") + " cannot be run", data.File("corvex.toml"),
        std::string("service_url"), std::string("embedded_server = false")})
    EXPECT_NE(server.problem().find(part), std::string::npos) << server.problem();
}

TEST(EmbeddedServer, TheServerGetsTheDataFoldersSettingsFile) {
  engine::Runtime rt;
  testing_support::TempDir data;
  // The app id is written only to this file and not to the settings object below, so the 201 shows
  // that the server itself read the data folder's file.
  std::ofstream(data.File("corvex.toml")) << "app_id = \"TEST\"\n";
  platform::Settings settings;
  settings.Set("server_bin", CORVEX_SERVER_BIN);
  const int port = FreePort();
  settings.Set("service_url", "http://127.0.0.1:" + std::to_string(port));
  shell::EmbeddedServer server;
  ASSERT_TRUE(server.StartIfNeeded(settings, data.path().string()));
  httplib::Client client("127.0.0.1", port);
  auto reply =
      client.Post("/v1/accounts/register",
                  {{"X-Corvex-App", "TEST"},
                   {"X-Corvex-Key", "devkey0123456789devkey0123456789"},
                   {"X-Corvex-Secret", "devsecret0123456"}},
                  R"({"username":"09121234567","password":"secret1"})", "application/json");
  // The result is empty when no HTTP answer came back, so it is checked before its status is read.
  ASSERT_TRUE(reply);
  EXPECT_EQ(reply->status, 201) << "the app id of the settings file";
}

// A grant on the data folder's database answers "no player" when the app talks to a server it
// did not start: the log and the diagnostic screens say which one it uses and who started it.
TEST(EmbeddedServer, SaysWhichServerItUsesAndWhetherItStartedIt) {
  engine::Runtime rt;
  testing_support::TempDir data;
  const std::string db = data.File("corvex.db");
  const std::string local = "http://127.0.0.1:" + std::to_string(FreePort());
  platform::Settings settings;
  settings.Set("server_bin", CORVEX_SERVER_BIN);
  settings.Set("service_url", local);
  // Declared outside the block below so that its server keeps running: the first case of the loop
  // relies on finding it already answering on the local address.
  shell::EmbeddedServer first;
  {
    engine::LogCapture log;
    ASSERT_TRUE(first.StartIfNeeded(settings, data.path().string()));
    EXPECT_EQ(first.inUse(), "Server: " + local + " (started by this app on " + db + ")");
    EXPECT_TRUE(log.Contains(first.inUse()));
  }
  struct Case {
    std::string url;
    const char* embedded;
    // The text expected in brackets after the address.
    std::string says;
  } const cases[] = {
      {local, "true",
       "(already answering, not started by this app: it may keep another database than " + db +
           ")"},
      {"https://127.0.0.1:8470", "true",
       "(not an http address on this machine: not started by this app)"},
      {"http://127.0.0.1:1", "false", "(embedded_server = false: not started by this app)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.url);
    settings.Set("service_url", c.url);
    // Both settings are set in every round because the settings object is shared and would
    // otherwise carry over the previous case's values.
    settings.Set("embedded_server", c.embedded);
    engine::LogCapture log;
    shell::EmbeddedServer other;
    ASSERT_TRUE(other.StartIfNeeded(settings, data.path().string()));
    // The line names the address in use even when this object started nothing, and the same line
    // must be in the log.
    EXPECT_EQ(other.inUse(), "Server: " + c.url + " " + c.says);
    EXPECT_TRUE(log.Contains(other.inUse()));
  }
}
