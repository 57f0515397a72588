/*
 * Runs a one-button scene against a local stub server, once for a path it answers and once for a
 * path it lacks, which comes back as a 404. The builder wires the component to its address, label
 * and button, and after a click the label's text is what gets compared. One server serves both
 * rounds; the harness is new in each.
 */
#include <gtest/gtest.h>

#include "engine/SceneManager.h"
#include "net/Localnettest.h"
#include "scenes/Widgets.h"
#include "support/SceneHarness.h"
#include "support/StubHttpServer.h"

TEST(Localnettest, ShowsWhatTheLocalServerAnsweredOrWhyNot) {
  testing_support::StubHttpServer web({{"/status/ping", {200, "pong"}}});
  struct Case {
    std::string path, shown;
  };
  for (const Case& c : {Case{"/status/ping", "ping:\nReceived: pong"},
                        Case{"/status/gone", "gone: Error: HTTP 404"}}) {
    testing_support::SceneHarness h;
    engine::SceneManager::RegisterScene("Nettest", [&] {
      engine::GameObject* canvas =
          engine::GameObject::CreateUI("Canvas", nullptr, {0, 0}, {1080, 1920});
      auto* screen = canvas->AddComponent<net::Localnettest>();
      screen->serverUrl = web.url(c.path);
      screen->responseText = scenes::Label("Response", canvas, {0, 200}, {900, 300}, "");
      screen->connectButton =
          scenes::MakeButton("Connect", canvas, {0, 0}, {400, 120}, "Connect", {})
              ->GetComponent<engine::Button>();
    });
    h.Load("Nettest");
    h.Frames(1);
    h.Click("Canvas/Connect");
    // The label starts out empty, so the first text to appear ends the wait.
    ASSERT_TRUE(h.WaitForReal([&] { return !h.TextOf("Canvas/Response").empty(); }));
    EXPECT_EQ(h.TextOf("Canvas/Response"), c.shown);
  }
}
