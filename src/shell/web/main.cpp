// corvex in a browser: fills the data folder from the browser's storage, then starts the app
// (unless a game in another tab takes the link the page was opened with).
#include <emscripten.h>

#include "scenes/AppScenes.h"
#include "shell/web/WebApp.h"

extern "C" EMSCRIPTEN_KEEPALIVE void corvex_start() {
  shell::WebApp::Start("/data", scenes::kFirstScene);
}

int main() {
  // A page opened with a link (the shop's return) first offers it to the game already running in
  // another tab of this browser, as `corvex --deep-link` hands a link to the running app: two
  // games signed in at once would end each other's session. That tab answers at once, and this
  // page confirms to the first answer only, so the link is taken once; with no answer within a
  // second, this page starts the game, which takes the link itself.
  EM_ASM({
    function start() {
      FS.mkdir("/data");
      FS.mount(IDBFS, {}, "/data");
      FS.syncfs(
          true, function(err) {
            if (err) console.warn("corvex: browser storage read failed: " + err);
            Module.ccall("corvex_start", null, [], []);
          });
    }
    var link = new URLSearchParams(location.search).get("link");
    if (!link || typeof BroadcastChannel == "undefined") return start();
    var channel = new BroadcastChannel("corvex-links");
    var offer = Date.now() + "-" + Math.random();
    var settled = false;
    channel.onmessage = function(e) {
      if (settled || !e.data || e.data.taking != offer) return;
      settled = true;
      channel.postMessage({yours : offer, tab : e.data.tab});
      channel.close();
      // One line in each language, each in its own direction.
      var status = document.getElementById("status");
      status.textContent = "";
      // (In parentheses: a comma outside them would end this macro's argument.)
      ([
        [ "rtl", "پرداخت به بازی رسید؛ به برگهٔ بازی برگردید." ],
        [ "ltr", "The payment has reached the game: go back to its tab." ]
      ])
          .forEach(function(line) {
            var p = document.createElement("p");
            p.dir = line[0];
            p.textContent = line[1];
            status.appendChild(p);
          });
      status.style.display = "flex";
    };
    channel.postMessage({offer : offer, link : link});
    setTimeout(
        function() {
          if (settled) return;
          settled = true;
          channel.close();
          start();
        },
        1000);
  });
  return 0;
}
