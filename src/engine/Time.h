#pragma once
// The virtual clock, advanced by the shell: real time in the window, fixed steps headless.

#include <cstdint>

namespace engine::Time {
/// The tolerance of clock comparisons: summed frame times round, and a wait of 1.0 s in frames of
/// 0.02 s must end in frame 50, not 51. Everything that compares clock readings uses it.
inline constexpr double kEpsilon = 1e-6;
/// Game time of this frame; the fixed step while FixedUpdate runs.
float deltaTime();
/// Game time since start at the beginning of this frame (the fixed time inside FixedUpdate).
float time();
float fixedDeltaTime();
void SetFixedDeltaTime(float seconds);
/// Time since start, not affected by timeScale.
float unscaledTime();
float unscaledDeltaTime();
float realtimeSinceStartup();
float timeScale();
void SetTimeScale(float scale);
/// Number of frames begun since start.
std::uint64_t frameCount();
}  // namespace engine::Time

namespace engine::Application {
/// Frames per second the window aims for (the headless driver steps at this rate too).
int targetFrameRate();
void SetTargetFrameRate(int fps);
/// Asks the shell to end the app after this frame.
void Quit();
bool quitRequested();
}  // namespace engine::Application
