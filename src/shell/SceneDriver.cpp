/*
 * Plays the part of a user for scripts and front ends, moving the runtime on one frame at a time.
 * Waits and input actions advance through Step, so the scene has had a frame to react when an
 * action returns. Virtual time runs as fast as the machine allows, except while a network answer
 * is pending or a match is being paced. Actions that can fail return the reason as text, and an
 * empty string means success.
 */
#include "shell/SceneDriver.h"

#include <algorithm>
#include <chrono>
#include <thread>

#include "engine/Object.h"
#include "engine/Time.h"
#include "engine/Widgets.h"
#include "platform/System.h"
#include "platform/net/CurlMulti.h"
#include "replay/CurrentMatch.h"

namespace shell {

using engine::Object::FindIncludingInactive;

// A zero or negative rate is raised to one frame per second.
SceneDriver::SceneDriver(engine::Runtime& rt, int fps) : rt_(rt), fps_(std::max(1, fps)) {}

void SceneDriver::Step() {
  rt_.Step(frameTime());
  // While an answer from the network (or a browser the app opened) is on its way, a frame takes
  // its real time, so that a wait of so many seconds on the virtual clock also gives it that long.
  if (platform::CurlMulti::InFlight() > 0 || platform::System::OpenersRunning() > 0)
    std::this_thread::sleep_for(std::chrono::duration<double>(frameTime()));
  if (paceMatches_) PaceMatch();
}

// Keeps a match's game time from running ahead of real time by sleeping off the difference: 3.0 s
// played in 2.2 s of wall time sleeps 0.8 s. A run that is slower than real time is left alone.
void SceneDriver::PaceMatch() {
  const replay::Match* match = replay::CurrentMatch();
  if (!match || !match->clockStarted()) {
    // Zero stands for no paced match, so the next one to start its clock takes new starting
    // points. This relies on match serials not being zero.
    pacedMatch_ = 0;
    return;
  }
  const auto now = std::chrono::steady_clock::now();
  if (match->serial() != pacedMatch_) {
    pacedMatch_ = match->serial();
    paceWallStart_ = now;
    paceGameStart_ = rt_.clock().unscaledTime;
    return;
  }
  const double played = rt_.clock().unscaledTime - paceGameStart_;
  const std::chrono::duration<double> wall = now - paceWallStart_;
  if (played > wall.count())
    std::this_thread::sleep_for(std::chrono::duration<double>(played - wall.count()));
}

void SceneDriver::Frames(int n) {
  for (int i = 0; i < n; ++i) Step();
}

void SceneDriver::Wait(double seconds) {
  // The tolerance lets summed frame times end a wait of 1.0 s in frame 60, not 61.
  double end = rt_.clock().unscaledTime + seconds - engine::Time::kEpsilon;
  while (rt_.clock().unscaledTime < end) Step();
}

bool SceneDriver::WaitFor(const std::function<bool()>& pred, double seconds) {
  double end = rt_.clock().unscaledTime + seconds + engine::Time::kEpsilon;
  while (!pred()) {
    if (rt_.clock().unscaledTime >= end) return false;
    Step();
  }
  return true;
}

std::string SceneDriver::Load(const std::string& scene) {
  // An unknown name is refused before anything is loaded, so the current scene stays.
  if (!rt_.HasScene(scene)) return "no scene named '" + scene + "'";
  rt_.LoadScene(scene);
  Frames(1);
  return {};
}

void SceneDriver::Press(engine::Vector2 screen) {
  pointer_ = screen;
  engine::Input::PointerDown(screen);
  Frames(1);
}

// Starts where the last Press or Drag left the pointer. From x 0 to 300 in 3 frames it visits 100,
// 200 and 300: counting from 1 skips the starting point and ends on the target.
void SceneDriver::Drag(engine::Vector2 screen, int frames) {
  frames = std::max(1, frames);
  engine::Vector2 from = pointer_;
  for (int i = 1; i <= frames; ++i) {
    pointer_ = engine::Vector2::Lerp(from, screen, static_cast<float>(i) / frames);
    engine::Input::PointerMove(pointer_);
    Frames(1);
  }
}

void SceneDriver::Release() {
  engine::Input::PointerUp(pointer_);
  Frames(1);
}

namespace {

// The search includes inactive objects so that a hidden one gets its own message instead of "no
// object". A hidden object is still an error, and out may already be set then, so callers must
// check the returned text first.
template <class T>
std::string Lookup(const std::string& path, const char* what, T*& out) {
  engine::GameObject* obj = FindIncludingInactive(path);
  if (!obj) return "no object at '" + path + "'";
  out = obj->GetComponent<T>();
  if (!out) return "'" + path + "' has no " + what;
  if (!obj->activeInHierarchy()) return "'" + path + "' is hidden";
  return {};
}

}  // namespace

std::string SceneDriver::Click(const std::string& path) {
  engine::Button* b = nullptr;
  if (std::string err = Lookup(path, "button", b); !err.empty()) return err;
  if (!b->Click()) return "button '" + path + "' is not interactable";
  Frames(1);
  return {};
}

std::string SceneDriver::Type(const std::string& path, const std::string& text) {
  engine::InputField* f = nullptr;
  if (std::string err = Lookup(path, "input field", f); !err.empty()) return err;
  if (!f->CanOperate()) return "input field '" + path + "' is not interactable";
  f->SetText(text);
  f->EndEdit();
  Frames(1);
  return {};
}

std::string SceneDriver::SetToggle(const std::string& path, bool on) {
  engine::Toggle* t = nullptr;
  if (std::string err = Lookup(path, "toggle", t); !err.empty()) return err;
  if (!t->CanOperate()) return "toggle '" + path + "' is not interactable";
  t->Switch(on);
  Frames(1);
  return {};
}

bool SceneDriver::IsShown(const std::string& path) const {
  engine::GameObject* obj = FindIncludingInactive(path);
  return obj && obj->activeInHierarchy();
}

// Unlike the actions, this reads hidden objects too and runs no frame. A Text on the object wins
// over an InputField, and on an error out is left as it was.
std::string SceneDriver::ReadText(const std::string& path, std::string& out) const {
  engine::GameObject* obj = FindIncludingInactive(path);
  if (!obj) return "no object at '" + path + "'";
  if (auto* t = obj->GetComponent<engine::Text>()) {
    out = t->text;
    return {};
  }
  if (auto* f = obj->GetComponent<engine::InputField>()) {
    out = f->text();
    return {};
  }
  return "'" + path + "' has no text";
}

}  // namespace shell
