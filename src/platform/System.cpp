/*
 * Connects the app to the machine it runs on. The keep-awake flag belongs to the current runtime,
 * while the count of running openers is shared by the whole process. OpenURL passes its text
 * through IsOpenableUrl, then opens a tab in a browser build or starts a program elsewhere,
 * leaving a detached thread to wait for its exit.
 */
#include "platform/System.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#else
#include <spawn.h>
#include <sys/wait.h>
#endif

#include <atomic>
#include <cctype>
#include <thread>

#include "engine/Log.h"
#include "engine/Runtime.h"
#include "engine/Time.h"
#include "platform/AtomicFile.h"
#include "platform/Settings.h"

extern char** environ;

namespace platform::System {
namespace {

// Atomic because the caller of OpenURL raises it and the waiting threads lower it.
std::atomic<int> openers{0};

struct ScreenState {
  bool keepAwake = false;
};

[[maybe_unused]] std::string Trimmed(std::string s) {
  // Device-tree model names end with a NUL; DMI ones with a line break.
  while (!s.empty() && (std::isspace(static_cast<unsigned char>(s.back())) || s.back() == '\0'))
    s.pop_back();
  std::size_t start = 0;
  while (start < s.size() && std::isspace(static_cast<unsigned char>(s[start]))) ++start;
  return s.substr(start);
}

}  // namespace

std::string DeviceModel() {
#ifdef __EMSCRIPTEN__
  return "Browser";
#else
  // The first file that reads and is not blank after trimming wins.
  for (const char* path :
       {"/sys/devices/virtual/dmi/id/product_name", "/sys/firmware/devicetree/base/model"})
    if (auto text = ReadWholeFile(path))
      if (std::string model = Trimmed(*text); !model.empty()) return model;
  return "Linux PC";
#endif
}

void SetKeepScreenAwake(bool on) {
  engine::Runtime::Current()->Service<ScreenState>().keepAwake = on;
}

bool keepScreenAwake() {
  return engine::Runtime::Current()->Service<ScreenState>().keepAwake;
}

void Quit() {
  engine::Application::Quit();
}

bool IsOpenableUrl(const std::string& url) {
  std::size_t colon = url.find(':');
  // Both sides of the first colon must hold something: ":x" and "http:" are refused, while
  // "mailto:a" passes, as no slashes are required.
  if (colon == std::string::npos || colon == 0 || colon + 1 == url.size()) return false;
  if (!std::isalpha(static_cast<unsigned char>(url[0]))) return false;
  for (std::size_t i = 1; i < colon; ++i) {
    char c = url[i];
    if (!std::isalnum(static_cast<unsigned char>(c)) && c != '+' && c != '-' && c != '.')
      return false;
  }
  // As unsigned char, UTF-8 bytes from 0x80 up pass; as signed ones they would be negative and
  // refused.
  for (unsigned char c : url)
    if (c <= 0x20 || c == 0x7f) return false;
  return true;
}

bool OpenURL(const std::string& url) {
  if (!IsOpenableUrl(url)) {
    engine::Debug::LogWarning("Not an openable URL: " + url);
    return false;
  }
#ifdef __EMSCRIPTEN__
  // The page opens it in a new tab (the URL is a plain string argument, never evaluated).
  EM_ASM({ window.open(UTF8ToString($0), "_blank", "noopener"); }, url.c_str());
  return true;
#else
  std::string program = AppSettings().Get("browser");
  if (program.empty()) program = "xdg-open";
  std::string argument = url;
  char* argv[] = {program.data(), argument.data(), nullptr};
  pid_t pid = 0;
  if (posix_spawnp(&pid, program.c_str(), nullptr, nullptr, argv, environ) != 0) {
    engine::Debug::LogWarning(program + " could not be started");
    return false;
  }
  // The opener hands the URL to the browser and exits; reap it without holding the frame.
  ++openers;
  // The count is raised before the thread starts, so it cannot fall below zero. The pid is
  // captured by value because OpenURL may return first.
  std::thread([pid] {
    waitpid(pid, nullptr, 0);
    --openers;
  }).detach();
  return true;
#endif
}

int OpenersRunning() {
  return openers.load();
}

}  // namespace platform::System
