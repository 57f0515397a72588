#include "shell/web/WebApp.h"

#include <emscripten.h>
#include <emscripten/html5.h>

#include <algorithm>
#include <cstdlib>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/MainThread.h"
#include "engine/Object.h"
#include "engine/Runtime.h"
#include "engine/Transform.h"
#include "platform/Clipboard.h"
#include "platform/DeepLinks.h"
#include "platform/net/RemoteClient.h"
#include "scenes/AppScenes.h"
#include "shell/AppSetup.h"
#include "shell/SceneDriver.h"
#include "shell/desktop/DesktopApp.h"
#include "shell/desktop/LayoutTour.h"

namespace shell {
namespace {

struct Live {
  engine::Runtime runtime;
  std::unique_ptr<DesktopApp> app;
  double last = 0;
  double lastSync = 0;
  std::vector<double> frameMs;  // the time each of the last frames took, for the benchmark
  std::size_t nextFrame = 0;
  std::string copied;                // the app's clipboard
  std::unique_ptr<LayoutTour> tour;  // the layout check's walk, while asked for
};

constexpr std::size_t kFramesKept = 600;
constexpr int kTourFramesPerPaint = 30;

Live* gLive = nullptr;

// The page's origin ("https://host:port") and its "link" query parameter, as new C strings.
EM_JS(char*, PageOrigin, (), { return allocateUTF8(location.origin); });
EM_JS(char*, PageLink, (), {
  var link = new URLSearchParams(location.search).get("link");
  return link ? allocateUTF8(link) : 0;
});
// Writes the data folder back to IndexedDB; one write at a time.
EM_JS(void, SyncDataFolder, (), {
  if (Module.corvexSyncing) return;
  Module.corvexSyncing = true;
  FS.syncfs(
      false, function(err) {
        Module.corvexSyncing = false;
        if (err) console.warn("corvex: browser storage write failed: " + err);
      });
});

// Answers other tabs of this page that offer a link they were opened with (see main.cpp): this
// running game takes the link once the offering tab confirms to it.
EM_JS(void, ListenForLinks, (), {
  if (typeof BroadcastChannel == "undefined") return;
  var channel = new BroadcastChannel("corvex-links");
  var tab = Date.now() + "-" + Math.random();
  var offers = {};
  channel.onmessage = function(e) {
    var m = e.data;
    if (!m) return;
    if (typeof m.offer == "string" && typeof m.link == "string") {
      offers[m.offer] = m.link;
      setTimeout(
          function() { delete offers[m.offer]; }, 10000);
      channel.postMessage({taking : m.offer, tab : tab});
    } else if (m.tab == tab && typeof m.yours == "string" && offers[m.yours] != undefined) {
      var link = offers[m.yours];
      delete offers[m.yours];
      Module.ccall("corvex_take_link", null, ["string"], [link]);
    }
  };
});

// Puts text on the device's clipboard (the browser asks for no permission to write during a tap).
EM_JS(void, WriteBrowserClipboard, (const char* text), {
  if (navigator.clipboard) navigator.clipboard.writeText(UTF8ToString(text)).catch(function(){});
});

std::string Taken(char* text) {
  std::string s = text ? text : "";
  std::free(text);
  return s;
}

/// Whether a link is short enough to take, as the desktop's deep-link socket allows.
bool Takeable(const std::string& url) {
  if (url.size() <= platform::DeepLinks::kMaxUrl) return true;
  engine::Debug::LogWarning("A deep link longer than " +
                            std::to_string(platform::DeepLinks::kMaxUrl) + " bytes was refused");
  return false;
}

}  // namespace

void WebApp::Start(const std::string& dataDir, const std::string& scene) {
  // The server that serves the page serves the API too.
  setenv("CORVEX_SERVICE_URL", Taken(PageOrigin()).c_str(), 0);
  setenv("CORVEX_EMBEDDED_SERVER", "false", 1);
  setenv("SDL_VIDEODRIVER", "emscripten", 0);  // the canvas is the display
  if (std::string link = Taken(PageLink()); !link.empty() && Takeable(link))
    platform::DeepLinks::SetPending(link);
  gLive = new Live();
  AppOptions options;
  options.dataDir = dataDir;
  SetUpApp(options);
  platform::SetServiceInUse(std::string("Server: ") + std::getenv("CORVEX_SERVICE_URL") +
                            " (the page's own)");
  gLive->app = OpenDesktop(DesktopOptions{}, std::cerr);
  if (!gLive->app) return;
  // Copied text goes to the device's clipboard too; pasting reads what the app copied (reading
  // the browser's clipboard needs the player's leave, asked for each time).
  platform::Clipboard::Install(
      [](const std::string& text) {
        gLive->copied = text;
        WriteBrowserClipboard(text.c_str());
      },
      [] { return gLive->copied; });
  gLive->runtime.LoadSceneNow(gLive->runtime.HasScene(scene) ? scene : scenes::kFirstScene);
  ListenForLinks();
  gLive->last = gLive->lastSync = emscripten_get_now();
  emscripten_set_main_loop(Frame, 0, 0);
}

void WebApp::Frame() {
  const double now = emscripten_get_now();
  // A tab in the background gets no frames; the game does not jump ahead by the time it was away.
  const double dt = std::min((now - gLive->last) / 1000.0, 0.1);
  gLive->last = now;
  if (gLive->tour && !gLive->tour->done()) {
    // The layout check's walk steps several frames of 1/60 s to each one it shows: it waits in
    // frames, as the native check does, not in the page's own time.
    for (int i = 1; i <= kTourFramesPerPaint && gLive->tour->Step(); ++i)
      gLive->app->Frame(1.0 / 60, i == kTourFramesPerPaint);
  } else {
    gLive->app->Frame(dt);
  }
  const double took = emscripten_get_now() - now;
  if (gLive->frameMs.size() < kFramesKept)
    gLive->frameMs.push_back(took);
  else
    gLive->frameMs[gLive->nextFrame++ % kFramesKept] = took;
  if (now - gLive->lastSync > 1000) {
    gLive->lastSync = now;
    SyncDataFolder();
  }
}

}  // namespace shell

// What the page's own scripts (and the browser tests) may ask of the running app; each answer
// stays valid until the next call.
extern "C" {

/// The window pixel ("x,y", CSS pixels of the canvas) at the middle of the object at a path,
/// where a tap reaches it; "" when there is none or it is hidden.
EMSCRIPTEN_KEEPALIVE const char* corvex_locate(const char* path) {
  static std::string answer;
  answer.clear();
  engine::GameObject* obj = engine::Object::FindIncludingInactive(path);
  if (!shell::gLive || !shell::gLive->app || !obj || !obj->activeInHierarchy() ||
      !obj->rectTransform())
    return answer.c_str();
  int x = 0, y = 0;
  shell::gLive->app->window().ToWindow(obj->rectTransform()->ScreenRect().center(), x, y);
  answer = std::to_string(x) + "," + std::to_string(y);
  return answer.c_str();
}

/// The window pixel ("x,y") that shows a screen point (logical pixels, origin lower left).
EMSCRIPTEN_KEEPALIVE const char* corvex_window_point(double x, double y) {
  static std::string answer;
  answer.clear();
  if (!shell::gLive || !shell::gLive->app) return answer.c_str();
  int wx = 0, wy = 0;
  shell::gLive->app->window().ToWindow({static_cast<float>(x), static_cast<float>(y)}, wx, wy);
  answer = std::to_string(wx) + "," + std::to_string(wy);
  return answer.c_str();
}

/// The text shown by the Text or InputField at a path; "" when there is none.
EMSCRIPTEN_KEEPALIVE const char* corvex_text(const char* path) {
  static std::string answer;
  answer.clear();
  if (!shell::gLive) return answer.c_str();
  if (!shell::SceneDriver(shell::gLive->runtime).ReadText(path, answer).empty()) answer.clear();
  return answer.c_str();
}

/// The median and 99th percentile ("median,p99", milliseconds) of the time the last frames (up
/// to 600) took from input to drawing, and starts counting afresh.
EMSCRIPTEN_KEEPALIVE const char* corvex_frame_times() {
  static std::string answer;
  answer.clear();
  if (!shell::gLive || shell::gLive->frameMs.empty()) return answer.c_str();
  std::vector<double> t = shell::gLive->frameMs;
  std::sort(t.begin(), t.end());
  answer = std::to_string(t[t.size() / 2]) + "," + std::to_string(t[(t.size() * 99) / 100]);
  shell::gLive->frameMs.clear();
  shell::gLive->nextFrame = 0;
  return answer.c_str();
}

/// Starts the layout check of every scene and its hidden panels in the languages given
/// ("fa,en"), one frame at a time; the page goes on drawing meanwhile.
EMSCRIPTEN_KEEPALIVE void corvex_check_layout(const char* languages) {
  if (!shell::gLive || !shell::gLive->app) return;
  std::vector<std::string> list;
  std::string rest = languages;
  for (std::size_t at; (at = rest.find(',')) != std::string::npos; rest.erase(0, at + 1))
    list.push_back(rest.substr(0, at));
  if (!rest.empty()) list.push_back(rest);
  shell::gLive->tour = std::make_unique<shell::LayoutTour>(std::move(list));
}

/// "" while the layout check runs (or none was asked for); once it is over, "checked N screens"
/// and then one line per fault.
EMSCRIPTEN_KEEPALIVE const char* corvex_layout_report() {
  static std::string answer;
  answer.clear();
  const shell::LayoutTour* tour = shell::gLive ? shell::gLive->tour.get() : nullptr;
  if (!tour || !tour->done()) return answer.c_str();
  answer = "checked " + std::to_string(tour->screens()) + " screens";
  for (const std::string& fault : tour->faults()) answer += "\n" + fault;
  return answer.c_str();
}

/// A link another tab of this page was opened with, handed to this running game: raised in the
/// next frame as a deep-link activation (kept for the checkout or the hub when nothing listens).
EMSCRIPTEN_KEEPALIVE void corvex_take_link(const char* url) {
  std::string link = url;
  if (!shell::gLive || link.empty() || !shell::Takeable(link)) return;
  engine::MainThread::Post([link] {
    if (!platform::DeepLinks::Activate(link)) platform::DeepLinks::SetPending(link);
  });
}

/// The name of the scene on show.
EMSCRIPTEN_KEEPALIVE const char* corvex_scene() {
  static std::string answer;
  answer = shell::gLive ? shell::gLive->runtime.activeScene() : "";
  return answer.c_str();
}
}
