#include "shell/web/WebApp.h"

#include <emscripten.h>
#include <emscripten/html5.h>

#include <cstdlib>
#include <iostream>

#include "engine/Runtime.h"
#include "platform/DeepLinks.h"
#include "platform/RemoteClient.h"
#include "scenes/AppScenes.h"
#include "shell/AppSetup.h"
#include "shell/desktop/DesktopApp.h"

namespace shell {
namespace {

struct Live {
  engine::Runtime runtime;
  std::unique_ptr<DesktopApp> app;
  double last = 0;
  double lastSync = 0;
};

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

std::string Taken(char* text) {
  std::string s = text ? text : "";
  std::free(text);
  return s;
}

}  // namespace

void WebApp::Start(const std::string& dataDir, const std::string& scene) {
  // The server that serves the page serves the API too.
  setenv("CORVEX_SERVICE_URL", Taken(PageOrigin()).c_str(), 0);
  setenv("CORVEX_EMBEDDED_SERVER", "false", 1);
  if (std::string link = Taken(PageLink()); !link.empty()) platform::DeepLinks::SetPending(link);
  gLive = new Live();
  AppOptions options;
  options.dataDir = dataDir;
  SetUpApp(options);
  platform::SetServiceInUse(std::string("Server: ") + std::getenv("CORVEX_SERVICE_URL") +
                            " (the page's own)");
  gLive->app = OpenDesktop(DesktopOptions{}, std::cerr);
  if (!gLive->app) return;
  gLive->runtime.LoadSceneNow(gLive->runtime.HasScene(scene) ? scene : scenes::kFirstScene);
  gLive->last = gLive->lastSync = emscripten_get_now();
  emscripten_set_main_loop(Frame, 0, 0);
}

void WebApp::Frame() {
  const double now = emscripten_get_now();
  // A tab in the background gets no frames; the game does not jump ahead by the time it was away.
  const double dt = std::min((now - gLive->last) / 1000.0, 0.1);
  gLive->last = now;
  gLive->app->Frame(dt);
  if (now - gLive->lastSync > 1000) {
    gLive->lastSync = now;
    SyncDataFolder();
  }
}

}  // namespace shell
