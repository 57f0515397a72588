#pragma once
// The browser front end: the desktop window's drawing, input and sound (SDL on WebGL, touch and
// Web Audio) driven by the browser's animation frames, the data folder kept in the browser's
// storage (IndexedDB), and the page's address as the service address and the deep-link return.

#include <memory>
#include <string>

namespace shell {

class DesktopApp;

class WebApp {
 public:
  /// Sets up the app on the data folder (already filled from the browser's storage), opens the
  /// canvas and starts the frame loop from `scene`; the page's address gives the service address
  /// (its origin, unless the setting service_url is set) and a pending deep link (the "link"
  /// query parameter, a vantuapp:// URL).
  static void Start(const std::string& dataDir, const std::string& scene);

  /// One animation frame: input, one step on the real-time clock, sound and drawing; writes
  /// the data folder back to the browser's storage a little after it changes.
  static void Frame();
};

}  // namespace shell
