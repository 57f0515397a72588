#pragma once
// Plays scenes from tests: a fresh runtime with in-memory preferences and the default settings,
// log capture, and the player's operations of SceneDriver wrapped as test assertions.

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/Log.h"
#include "engine/Object.h"
#include "engine/Runtime.h"
#include "shell/SceneDriver.h"

namespace testing_support {

class SceneHarness {
 public:
  /// A fresh runtime with a fixed random seed; registers the app's scenes when asked.
  explicit SceneHarness(bool appScenes = false, int fps = 60);

  engine::Runtime& runtime() { return rt_; }
  shell::SceneDriver& driver() { return driver_; }
  engine::LogCapture& logs() { return logs_; }

  /// Loads a scene now; sceneValues runs after its builder and before anything is awake.
  void Load(const std::string& scene, const std::function<void()>& sceneValues = {});
  void Frames(int n) { driver_.Frames(n); }
  void Wait(double seconds) { driver_.Wait(seconds); }
  bool WaitFor(const std::function<bool()>& pred, double seconds) {
    return driver_.WaitFor(pred, seconds);
  }

  /// For answers that come from real services: runs frames, pausing briefly between them, until
  /// pred holds or realSeconds of wall-clock time have passed; true when it held.
  bool WaitForReal(const std::function<bool()>& pred, double realSeconds = 20);

  void Press(float x, float y) { driver_.Press({x, y}); }
  void Drag(float x, float y, int frames = 10) { driver_.Drag({x, y}, frames); }
  void Release() { driver_.Release(); }

  // These fail the current test (non-fatally) with the driver's reason.
  void Click(const std::string& path) { Expect(driver_.Click(path)); }
  void Type(const std::string& path, const std::string& text) { Expect(driver_.Type(path, text)); }
  void SetToggle(const std::string& path, bool on) { Expect(driver_.SetToggle(path, on)); }

  bool IsShown(const std::string& path) const { return driver_.IsShown(path); }
  /// The text at path, or "<error>" (and a test failure) when there is none.
  std::string TextOf(const std::string& path) const;
  /// The object at path (inactive ones included), or null.
  engine::GameObject* Find(const std::string& path) const {
    return engine::Object::FindIncludingInactive(path);
  }
  template <class T>
  T* Get(const std::string& path) const {
    engine::GameObject* o = Find(path);
    return o ? o->GetComponent<T>() : nullptr;
  }

 private:
  static void Expect(const std::string& err) { EXPECT_EQ(err, "") << err; }

  engine::LogCapture logs_;  // before the runtime, so it sees the runtime's last lines too
  engine::Runtime rt_;
  shell::SceneDriver driver_;
};

}  // namespace testing_support
