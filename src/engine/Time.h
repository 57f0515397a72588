#pragma once
// The virtual clock, advanced by the shell: real time in the window, fixed steps headless.

#include <cstdint>

namespace engine::Time {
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
