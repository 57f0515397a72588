// The location check's exact-text test and the update download's safe replace, against a small
// HTTP server of the test's own.

#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <thread>

#include "engine/GameObject.h"
#include "engine/Widgets.h"
#include "net/IPChecker.h"
#include "net/Needupdate.h"
#include "net/VPNBUY.h"
#include "platform/AtomicFile.h"
#include "platform/Settings.h"
#include "support/SceneHarness.h"
#include "support/StubHttpServer.h"
#include "support/TempDir.h"

using testing_support::SceneHarness;
using testing_support::StubHttpServer;

namespace {

// Plain pointers to engine objects; the struct owns none of them, so they are of use only while
// the harness of the same test lives.
struct Check {
  net::IPChecker* checker;
  engine::GameObject *iran, *elsewhere;
};

// The address is stored before the checker is added, as the checker starts a check by itself. Both
// labels are assigned before another frame runs, so they are in place when the answer is handled.
Check MakeChecker(const std::string& url) {
  platform::AppSettings().Set("location_url", url);
  engine::GameObject* o = engine::GameObject::Create("Location");
  engine::GameObject* iran = engine::GameObject::Create("IPLabel", o);
  engine::GameObject* elsewhere = engine::GameObject::Create("IPLabel2", o);
  auto* c = o->AddComponent<net::IPChecker>();
  c->IPLabel = iran;
  c->IPLabel2 = elsewhere;
  return {c, iran, elsewhere};
}

// A server on a free 127.0.0.1 port that answers the first request with the start of a body and
// then sends nothing more, until it goes.
class HangingServer {
 public:
  HangingServer() {
    listener_ = ::socket(AF_INET, SOCK_STREAM, 0);
    // Zeroed, so the port is 0 and the system picks a free one; getsockname below reads back
    // which.
    sockaddr_in sa{};
    sa.sin_family = AF_INET;
    sa.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::bind(listener_, reinterpret_cast<sockaddr*>(&sa), sizeof sa);
    ::listen(listener_, 4);
    socklen_t len = sizeof sa;
    ::getsockname(listener_, reinterpret_cast<sockaddr*>(&sa), &len);
    port_ = ntohs(sa.sin_port);
    // Started last, when the socket already listens and the port is known. A client that connects
    // before accept runs waits in the listen queue.
    thread_ = std::thread([this] {
      client_ = ::accept(listener_, nullptr, nullptr);
      // accept fails when the destructor shuts the listener down before a client came.
      if (client_ < 0) return;
      char buf[4096];
      [[maybe_unused]] ssize_t n = ::recv(client_, buf, sizeof buf, 0);
      // Promises 100000 bytes but sends 10, and the socket stays open when the thread ends, so the
      // client sees silence and not a closed connection. MSG_NOSIGNAL keeps a client that has
      // already left from killing the test with SIGPIPE.
      const std::string start = "HTTP/1.1 200 OK\r\nContent-Length: 100000\r\n\r\npart of it";
      ::send(client_, start.data(), start.size(), MSG_NOSIGNAL);
    });
  }
  // The shutdown wakes a thread still blocked in accept, so that join can return. client_ is
  // written by the thread and is therefore read only after the join.
  ~HangingServer() {
    ::shutdown(listener_, SHUT_RDWR);
    thread_.join();
    if (client_ >= 0) ::close(client_);
    ::close(listener_);
  }
  std::string url() const { return "http://127.0.0.1:" + std::to_string(port_) + "/Corvex.apk"; }

 private:
  int listener_ = -1, client_ = -1, port_ = 0;
  std::thread thread_;
};

// Uses Contains and not ContainsSubstring: the line for Iran is also the tail of the NOT line, so
// a substring search would take one for the other.
bool WaitForLog(SceneHarness& h, const std::string& line) {
  return h.WaitForReal([&] { return h.logs().Contains(line); }, 10);
}

}  // namespace

TEST(LocationCheck, OnlyTheExactCountryTextCountsAsIran) {
  struct Case {
    const char* name;
    StubHttpServer::Answer answer;
    const char* log;
    bool iranShown, elsewhereShown;
  };
  // The answer is matched as text and not parsed as JSON, so one blank after the colon or a small
  // letter already counts as elsewhere. On an HTTP error neither label is touched, and both are
  // still active from their creation.
  const Case cases[] = {
      {"Iran",
       {200, R"({"status":"success","country":"Iran","countryCode":"IR"})"},
       "IRANISh IP ADDRESS",
       true,
       false},
      {"a blank after the colon",
       {200, R"({"country": "Iran"})"},
       "NOT IRANISh IP ADDRESS",
       false,
       true},
      {"another country", {200, R"({"country":"Germany"})"}, "NOT IRANISh IP ADDRESS", false, true},
      {"lower case", {200, R"({"country":"iran"})"}, "NOT IRANISh IP ADDRESS", false, true},
      {"an HTTP error", {503, "busy"}, "Error: HTTP 503", true, true},  // left as they were
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    StubHttpServer stub({{"/json", c.answer}});
    SceneHarness h;
    Check k = MakeChecker(stub.url("/json"));
    ASSERT_TRUE(WaitForLog(h, c.log)) << c.log;
    EXPECT_EQ(k.iran->activeSelf(), c.iranShown);
    EXPECT_EQ(k.elsewhere->activeSelf(), c.elsewhereShown);
  }
}

TEST(LocationCheck, EachShowingOfABuyingPanelRunsACheck) {
  StubHttpServer stub({{"/json", {200, R"({"country":"Iran"})"}}});
  SceneHarness h;
  Check k = MakeChecker(stub.url("/json"));
  engine::GameObject* panel = engine::GameObject::Create("Packs");
  // Hidden before VPNBUY is added, so that adding it is not a showing and iPChecker is set before
  // the first one.
  panel->SetActive(false);
  panel->AddComponent<net::VPNBUY>()->iPChecker = k.checker;
  panel->SetActive(true);
  panel->SetActive(false);
  // No frame runs between the two showings, so their checks overlap; hiding the panel in between
  // must not lose the first.
  panel->SetActive(true);
  ASSERT_TRUE(h.WaitForReal([&] { return h.logs().Count("IRANISh IP ADDRESS") >= 3; }, 10));
  // The start's own check, and one for each showing: two of them ran at once.
  EXPECT_EQ(h.logs().Count("IRANISh IP ADDRESS"), 3);
}

TEST(UpdateDownload, ACompleteDownloadReplacesTheFileAndAFailedOneLeavesIt) {
  testing_support::TempDir dir;
  const std::string target = dir.File("Corvex.apk");
  // The temporary stream closes at the end of this statement, so the old content is on disk before
  // any download starts.
  std::ofstream(target) << "the version before";
  const std::string package(300000, 'p');
  StubHttpServer stub({{"/Corvex.apk", {200, package}}, {"/broken.apk", {500, "oops"}}});
  SceneHarness h;
  engine::GameObject* notice = engine::GameObject::Create("needupdatetxt");
  auto* update = notice->AddComponent<net::Needupdate>();
  engine::GameObject* label = engine::GameObject::CreateUI("Progress", notice, {0, 0}, {200, 50});
  update->progressText = label->AddComponent<engine::Text>();
  h.Frames(2);

  struct Case {
    const char* name;
    std::string url;
    const char* log;
    std::string content;  // what the file holds afterwards
  };
  // The failures come first, while the old content is still there to be kept; the complete
  // download comes last because it changes the file for good.
  const Case cases[] = {
      {"a server error", stub.url("/broken.apk"), "Error downloading file: HTTP 500",
       "the version before"},
      {"no server", "http://127.0.0.1:9/Corvex.apk",
       "Error downloading file: ", "the version before"},
      {"a complete download", stub.url("/Corvex.apk"), "File downloaded successfully to ", package},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Without this, the error line of the first case would satisfy the wait of the second, whose
    // expected text is only its beginning.
    h.logs().Clear();
    update->StartCoroutine(update->DownloadFile(c.url, target));
    ASSERT_TRUE(h.WaitForReal([&] { return h.logs().ContainsSubstring(c.log); }, 10));
    EXPECT_EQ(platform::ReadWholeFile(target).value_or(""), c.content);
    // No temporary file is left beside it.
    int files = 0;
    // The target alone gives 1; a partial download left in this folder would make it 2.
    for (const auto& e : std::filesystem::directory_iterator(dir.path()))
      files += e.is_regular_file();
    EXPECT_EQ(files, 1);
  }
  EXPECT_EQ(update->progressText->text, "100%");
}

TEST(UpdateDownload, APackageOverTheCapOrAStalledServerFailsAndLeavesTheFile) {
  testing_support::TempDir dir;
  const std::string target = dir.File("Corvex.apk");
  std::ofstream(target) << "the version before";
  StubHttpServer stub({{"/Corvex.apk", {200, std::string(300000, 'p')}}});
  HangingServer hanging;
  SceneHarness h;
  engine::GameObject* notice = engine::GameObject::Create("needupdatetxt");
  auto* update = notice->AddComponent<net::Needupdate>();
  h.Frames(2);
  // The 300000-byte package is over this cap, while the 100000 bytes the hanging server promises
  // are not larger than it, so that case has to fail by the stall limit.
  update->maxFileBytes = 100000;
  // Far below the limit of 10 given to the wait, so the stall is reported before the test gives
  // up.
  update->stallSeconds = 1;
  struct Case {
    const char* name;
    std::string url;
    const char* log;
  };
  const Case cases[] = {
      {"a package over the cap", stub.url("/Corvex.apk"),
       "Error downloading file: download larger than 100000 bytes"},
      {"a server that stops sending", hanging.url(), "Error downloading file: "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    h.logs().Clear();
    update->StartCoroutine(update->DownloadFile(c.url, target));
    EXPECT_TRUE(h.WaitForReal([&] { return h.logs().ContainsSubstring(c.log); }, 10));
    // An unreadable or missing file reads as empty here and fails the comparison too.
    EXPECT_EQ(platform::ReadWholeFile(target).value_or(""), "the version before");
  }
}
