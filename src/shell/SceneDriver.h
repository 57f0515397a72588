#pragma once
// Drives a loaded app the way a player would, by object path: the operations shared by the
// headless script runner and the C++ test harness. Each operation that can fail answers an
// error text (empty when it worked).

#include <chrono>
#include <cstdint>
#include <string>

#include "engine/Math.h"
#include "engine/Runtime.h"

namespace shell {

/// Frames on the virtual clock (a script's, and a screenshot's frames after it) are 1/60 s each,
/// whatever frame rate a scene asks for: a scene's target frame rate paces only frames in real
/// time (the window), so a script's waits and frame counts mean the same in every scene.
inline constexpr int kVirtualFramesPerSecond = 60;

class SceneDriver {
 public:
  /// Drives the given runtime, stepping frames of 1/fps seconds.
  explicit SceneDriver(engine::Runtime& rt, int fps = kVirtualFramesPerSecond);

  double frameTime() const { return 1.0 / fps_; }
  /// Runs n frames. Frames run as fast as they can, except while an HTTP transfer is in flight:
  /// then each takes its real time, so virtual waits give the network as long as they say; and,
  /// with KeepMatchesToWallClock, while a match is recorded.
  void Frames(int n);
  /// From now on a recorded match's frames wait, where they run ahead, until its game time is
  /// no more than the wall time since its scene loaded: a server refuses a match that plays
  /// longer than the time since its ticket. For the app's headless runs; tests play faster.
  void KeepMatchesToWallClock() { paceMatches_ = true; }
  /// Runs frames until this much virtual time has passed.
  void Wait(double seconds);
  /// Runs frames until pred holds or the time is up; true when it held.
  bool WaitFor(const std::function<bool()>& pred, double seconds);
  /// Asks for a scene and runs the frame that loads it.
  std::string Load(const std::string& scene);

  /// Pointer down at a screen point, then one frame.
  void Press(engine::Vector2 screen);
  /// Moves the held pointer in a straight line to a screen point over `frames` frames.
  void Drag(engine::Vector2 screen, int frames);
  /// Pointer up where it is, then one frame.
  void Release();
  engine::Vector2 pointer() const { return pointer_; }

  /// Clicks the Button at an object path, then runs one frame.
  std::string Click(const std::string& path);
  /// Types text into the InputField at a path (replacing its text), then runs one frame.
  std::string Type(const std::string& path, const std::string& text);
  /// Sets the Toggle at a path, then runs one frame.
  std::string SetToggle(const std::string& path, bool on);

  /// True when the object at path exists and is active in the hierarchy.
  bool IsShown(const std::string& path) const;
  /// The text of the Text or InputField at path; an error when there is none.
  std::string ReadText(const std::string& path, std::string& out) const;

 private:
  void Step();
  /// Waits while the recorded match's game time runs ahead of the wall clock.
  void PaceMatch();

  engine::Runtime& rt_;
  int fps_;
  engine::Vector2 pointer_;
  bool paceMatches_ = false;
  std::uint64_t pacedMatch_ = 0;  // the serial of the match being paced, 0 for none
  std::chrono::steady_clock::time_point paceWallStart_;
  double paceGameStart_ = 0;
};

}  // namespace shell
