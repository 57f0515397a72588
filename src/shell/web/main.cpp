// corvex in a browser: fills the data folder from the browser's storage, then starts the app.
#include <emscripten.h>

#include "scenes/AppScenes.h"
#include "shell/web/WebApp.h"

extern "C" EMSCRIPTEN_KEEPALIVE void corvex_start() {
  shell::WebApp::Start("/data", scenes::kFirstScene);
}

int main() {
  EM_ASM({
    FS.mkdir("/data");
    FS.mount(IDBFS, {}, "/data");
    FS.syncfs(
        true, function(err) {
          if (err) console.warn("corvex: browser storage read failed: " + err);
          Module.ccall("corvex_start", null, [], []);
        });
  });
  return 0;
}
